/*
 * Builds and reads the data manifest and checks a data root against it. scan walks root/media and
 * measure hashes each file with XXH3-64 into entries sorted by path; format turns them into lines
 * closed by a hash of all text before the last line. parse accepts only text whose header and
 * closing hash match, then reads each line into an entry whose path must stay below the root.
 * check measures every listed file again and lists unlisted files in the same folders, and
 * essential and describe turn each problem into a decision and a message.
 */
#include "app/DataManifest.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>

#define XXH_INLINE_ALL
#include <xxhash.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace Mossden {

namespace {

// parse compares the text's first characters with this header, so text that starts any other way
// is refused as not a whole manifest.
constexpr const char* HEADER = "# Mossden data manifest: XXH3-64 hash, size in bytes, path below the data root";
// The closing line is this prefix followed by the 16-digit hash of every byte before it.
constexpr const char* END = "# end ";
// measure reads in blocks of this size, so a large file never has to fit in memory at once.
constexpr std::size_t READ_CHUNK = 256 * 1024;

std::string hexHash(std::uint64_t hash) {
    char text[17];
    // Zero-padded lowercase hex of exactly 16 digits: 255 becomes 00000000000000ff, which lets
    // readEntry expect the space at offset 16.
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

std::string joined(const std::string& root, const std::string& relative) {
    // An empty root means the working directory, so the relative path is used as it stands.
    return root.empty() ? relative : (fs::path(root) / relative).string();
}

std::string extension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name: media/a.b/c has no extension, while
    // media/x.material gives material.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    return path.substr(dot + 1);
}

// Whether a path names a file below the data root: relative, of non-empty
// components other than "." and "..", and without a zero byte (the system
// would end the path there). The data check opens and lists the folders of
// what a manifest names: no manifest may send it elsewhere.
bool belowRoot(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\0') != std::string::npos) return false;
    // Each component between slashes is checked, so media//a and a trailing slash both fail on the
    // empty part.
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// One line as format() writes it: 16 hex digits, the size in decimal
// digits and the path, a space between each.
bool readEntry(const std::string& line, DataManifest::Entry& entry) {
    constexpr std::size_t HASH_DIGITS = 16;
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    // The 17th character must be the space after exactly 16 hash digits; shorter lines fail here
    // before any parsing.
    if (line.size() <= HASH_DIGITS || line[HASH_DIGITS] != ' ') return false;
    // All 16 characters must parse as hex; a stray character stops from_chars early and the ptr
    // test rejects the line.
    const auto hash = std::from_chars(begin, begin + HASH_DIGITS, entry.hash, 16);
    if (hash.ec != std::errc() || hash.ptr != begin + HASH_DIGITS) return false;
    const char* const sizeText = begin + HASH_DIGITS + 1;
    const auto size = std::from_chars(sizeText, end, entry.size);
    // The size needs at least one digit and a following space: 00000000000000ff 12 media/a.png
    // gives hash 255, size 12 and path media/a.png, while a line ending right after the size
    // fails.
    if (size.ec != std::errc() || size.ptr == sizeText || size.ptr == end || *size.ptr != ' ')
        return false;
    entry.path.assign(size.ptr + 1, end);
    return true;
}

}  // namespace

std::optional<DataManifest::Entry> DataManifest::measure(const std::string& file) {
    Entry entry;
    entry.path = file;
    XXH3_state_t state;
    XXH3_64bits_reset(&state);
#ifndef _WIN32
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // One buffer per thread is reused across calls, so hashing the whole media tree does not
    // allocate per file.
    static thread_local std::vector<char> buffer(READ_CHUNK);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        XXH3_64bits_update(&state, buffer.data(), static_cast<std::size_t>(n));
        // The size is the count of bytes actually read and hashed, not what the file system
        // reports.
        entry.size += static_cast<std::uint64_t>(n);
    }
    ::close(fd);
#else
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<char> buffer(READ_CHUNK);
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), f)) {
        XXH3_64bits_update(&state, buffer.data(), n);
        entry.size += n;
    }
    // The error is only known after the loop, because fread returning zero means either end of
    // file or a failure.
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) return std::nullopt;
#endif
    entry.hash = XXH3_64bits_digest(&state);
    return entry;
}

std::vector<DataManifest::Entry> DataManifest::scan(const std::string& root,
                                                    const std::vector<std::string>& skipped) {
    std::vector<Entry> entries;
    const fs::path media = fs::path(joined(root, "media"));
    std::error_code ec;
    // Directory links are followed, so a linked folder inside media is scanned as if it were
    // there; any error opening or advancing throws with the media folder's path.
    fs::recursive_directory_iterator it(media, fs::directory_options::follow_directory_symlink, ec), end;
    if (ec) throw std::runtime_error(media.string() + ": " + ec.message());
    for (; it != end; it.increment(ec)) {
        if (ec) throw std::runtime_error(media.string() + ": " + ec.message());
        const std::string relative = "media/" + fs::relative(it->path(), media).generic_string();
        if (it->is_directory()) {
            // Drops the leading media/ (6 characters) so the folder compares with the skipped
            // names; a match stops descent into it.
            const std::string below = relative.substr(6);
            if (std::find(skipped.begin(), skipped.end(), below) != skipped.end()) it.disable_recursion_pending();
            continue;
        }
        // The manifest itself is left out, since its content depends on every other entry.
        if (!it->is_regular_file() || relative == MANIFEST_PATH) continue;
        auto entry = measure(it->path().string());
        if (!entry) throw std::runtime_error(it->path().string() + " cannot be read");
        entry->path = relative;
        entries.push_back(*entry);
    }
    // Sorting makes format's text, and so its closing hash, independent of the order the directory
    // walk yields.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
    return entries;
}

std::string DataManifest::format(const std::vector<Entry>& entries) {
    std::string text = std::string(HEADER) + "\n";
    for (const auto& entry : entries)
        text += hexHash(entry.hash) + " " + std::to_string(entry.size) + " " + entry.path + "\n";
    // The hash covers the header and every entry line with their newlines, exactly the bytes parse
    // later hashes up to endAt.
    text += END + hexHash(XXH3_64bits(text.data(), text.size())) + "\n";
    return text;
}

std::optional<DataManifest> DataManifest::parse(const std::string& text, std::string& error) {
    const std::size_t endAt = text.rfind(END);
    // rfind takes the last occurrence of the end prefix, which must begin the text or follow a
    // newline.
    if (text.compare(0, std::string(HEADER).size(), HEADER) != 0 || endAt == std::string::npos ||
        (endAt > 0 && text[endAt - 1] != '\n')) {
        error = "is not a whole manifest";
        return std::nullopt;
    }
    const std::string sealed = text.substr(endAt + std::string(END).size());
    // One changed byte before the end line, or anything after the digits but a single newline,
    // fails here and blames the manifest rather than the files.
    if (sealed != hexHash(XXH3_64bits(text.data(), endAt)) + "\n") {
        error = "is damaged (its own hash does not match)";
        return std::nullopt;
    }
    DataManifest manifest;
    manifest.seal = XXH3_64bits(text.data(), endAt);
    std::istringstream lines(text.substr(0, endAt));
    std::string line;
    std::getline(lines, line);  // the header
    int number = 1;
    while (std::getline(lines, line)) {
        ++number;
        Entry entry;
        if (!readEntry(line, entry)) {
            error = "line " + std::to_string(number) + " is not <hash> <size> <path>";
            return std::nullopt;
        }
        if (!belowRoot(entry.path)) {
            error = "line " + std::to_string(number) + " names a file outside the data root";
            return std::nullopt;
        }
        manifest.list.push_back(entry);
    }
    return manifest;
}

std::vector<DataManifest::Problem> DataManifest::check(const std::string& root) const {
    std::vector<Problem> problems;
    std::set<std::string> listed;
    std::set<std::string> folders;
    for (const auto& entry : list) {
        listed.insert(entry.path);
        // Everything before the last slash; the set lets the second pass visit each folder once,
        // however many listed files it holds.
        folders.insert(entry.path.substr(0, entry.path.find_last_of('/')));
        const std::string file = joined(root, entry.path);
        std::error_code ec;
        const auto status = fs::status(file, ec);
        // status follows links: a link to nothing counts as Missing, one to a folder as
        // Unreadable.
        if (!fs::exists(status)) {
            problems.push_back({entry.path, Fault::Missing});
            continue;
        }
        if (!fs::is_regular_file(status)) {
            problems.push_back({entry.path, Fault::Unreadable});
            continue;
        }
        const auto measured = measure(file);
        if (!measured)
            problems.push_back({entry.path, Fault::Unreadable});
        else if (measured->size != entry.size || measured->hash != entry.hash)
            problems.push_back({entry.path, Fault::Damaged});
    }
    for (const auto& folder : folders) {
        std::error_code ec;
        // A folder that cannot be opened or read ends its listing quietly; only the first pass
        // reports listed files.
        for (fs::directory_iterator it(joined(root, folder), ec), end; !ec && it != end; it.increment(ec)) {
            const std::string relative = folder + "/" + it->path().filename().string();
            if (relative == MANIFEST_PATH || listed.count(relative)) continue;
            std::error_code kind;
            // Listing is one level deep; an entry whose kind cannot be determined is not skipped
            // and is reported as Extra.
            if (it->is_directory(kind)) continue;
            problems.push_back({relative, Fault::Extra});
        }
    }
    return problems;
}

bool DataManifest::essential(const std::string& path) {
    // Matched case-sensitively against the text after the last dot, so x.XML is not essential.
    static const std::set<std::string> ESSENTIAL = {"xml", "material", "overlay", "fontdef", "particle",
                                                    "program", "compositor"};
    return ESSENTIAL.count(extension(path)) > 0;
}

std::string DataManifest::describe(const Problem& problem, const std::string& root) {
    const std::string file = joined(root, problem.path);
    const std::string repair = essential(problem.path)
                                   ? "; the game cannot go on without it: reinstall the package (or rebuild, in a build folder)"
                                   : "; left out: reinstall the package (or rebuild, in a build folder)";
    switch (problem.fault) {
        case Fault::Missing:
            return file + " is missing" + repair;
        case Fault::Unreadable:
            return file + " cannot be read (not a readable file)" + repair;
        case Fault::Damaged:
            return file + " is damaged (its size or content differs from the data as built)" + repair;
        case Fault::Extra:
            return file + " is not part of the game's data and is left out: remove it, or reinstall the package (or rebuild)";
    }
    // Reached only for a Fault value outside the four named ones, giving the bare path.
    return file;
}

}  // namespace Mossden
