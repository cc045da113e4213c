#include "app/UserPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace Mossden {

namespace {

const char* const GAME_FOLDER = "mossden/";

// $<variable>/mossden/ when the variable holds an absolute path; empty when
// it is unset or empty; ignored, with a note, when it is relative.
std::string xdgFolder(const Environment& env, const char* variable, std::vector<std::string>& notes) {
    const char* value = env(variable);
    if (!value || !*value) return "";
    if (value[0] != '/') {
        notes.push_back(std::string("Ignoring ") + variable + " '" + value + "': not an absolute path");
        return "";
    }
    std::string folder = value;
    if (folder.back() != '/') folder += '/';
    return folder + GAME_FOLDER;
}

std::string errorText(int error) { return std::strerror(error); }

// The text of a double-quoted shell word, as xdg-user-dirs-update writes a
// folder's name: a backslash before '$', '`', '"' or another backslash
// stands for that character; before any other, for itself.
std::string shellUnquoted(const std::string& quoted) {
    static const std::string ESCAPED = "$`\"\\";
    std::string text;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size() &&
            ESCAPED.find(quoted[i + 1]) != std::string::npos)
            ++i;
        text += quoted[i];
    }
    return text;
}

// Closes a descriptor and removes the temporary file unless released.
struct TemporaryFile {
    int fd = -1;
    std::string path;
    ~TemporaryFile() {
        if (fd >= 0) ::close(fd);
        if (!path.empty()) ::unlink(path.c_str());
    }
};

// Opens a new file of a name no other has, "<path>.XXXXXX" as mkstemp would
// make it, but with mode before the umask: mkstemp's are always 0600, and
// a shared file must get the umask's permissions from its creation on (a
// chmod afterwards would need the umask, which a process cannot read
// without changing it). -1 with errno set when none can be made.
int openTemporary(const std::string& path, mode_t mode, std::string& made) {
    static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<std::uint64_t> calls{0};
    const std::uint64_t base = static_cast<std::uint64_t>(::getpid()) << 40 ^
                               static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Spread over all six letters, so that names differ in more than the last.
        std::uint64_t n = (base + calls.fetch_add(1)) * 0x9E3779B97F4A7C15u;
        made = path + ".";
        for (int i = 0; i < 6; ++i, n >>= 10) made += LETTERS[n % 62];
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::string userFolder(const Environment& env, UserFolder kind, std::vector<std::string>& notes) {
    const bool config = kind == UserFolder::Config;
    const std::string folder = xdgFolder(env, config ? "XDG_CONFIG_HOME" : "XDG_STATE_HOME", notes);
    if (!folder.empty()) return folder;
    const char* home = env("HOME");
    if (!home || home[0] != '/') {
        notes.push_back(std::string("HOME ") +
                        (home ? "'" + std::string(home) + "' is not an absolute path" : "is not set") +
                        ": no per-user folder for " + (config ? "the settings" : "the engine log"));
        return "";
    }
    std::string base = home;
    if (base.back() != '/') base += '/';
    return base + (config ? ".config/" : ".local/state/") + GAME_FOLDER;
}

bool ensureFolder(const std::string& folder, std::string& note, Access access) {
    // Each missing component is made on its own so that every new folder
    // gets the access asked for, not only the last.
    const mode_t mode = access == Access::Private ? 0700 : 0777;
    fs::path partial;
    for (const auto& part : fs::path(folder)) {
        if (part.empty()) continue;
        partial /= part;
        if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) {
            note = "Cannot create folder '" + partial.string() + "': " + errorText(errno);
            return false;
        }
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        note = "'" + folder + "' is not a folder";
        return false;
    }
    return true;
}

std::string picturesDirFromUserDirs(const std::string& text, const std::string& home) {
    static const std::string KEY = "XDG_PICTURES_DIR=";
    std::istringstream lines(text);
    std::string line, found;
    while (std::getline(lines, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, KEY.size(), KEY) != 0) continue;
        std::string value = line.substr(start + KEY.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        // The system ends a path at a zero byte: such a value would put
        // the pictures into another folder than the one it names.
        if (value.find('\0') != std::string::npos) continue;
        value = value.substr(1, value.size() - 2);
        std::string folder;
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
            if (home.empty() || home[0] != '/') continue;
            folder = home;
            value.erase(0, 5);
        }
        folder += shellUnquoted(value);
        if (folder.empty() || folder[0] != '/') continue;
        found = folder;
    }
    return found;
}

std::string picturesFolder(const Environment& env, std::vector<std::string>& notes) {
    const char* homeValue = env("HOME");
    const std::string home = homeValue && homeValue[0] == '/' ? homeValue : "";
    std::string configHome;
    if (const char* config = env("XDG_CONFIG_HOME"); config && config[0] == '/')
        configHome = config;
    else if (!home.empty())
        configHome = home + "/.config";
    std::string pictures;
    if (!configHome.empty()) {
        std::error_code ec;
        const std::string dirsPath = configHome + "/user-dirs.dirs";
        if (fs::is_regular_file(dirsPath, ec)) {
            std::ifstream in(dirsPath, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            pictures = picturesDirFromUserDirs(text.str(), home);
        }
    }
    if (pictures.empty()) {
        if (home.empty()) {
            notes.push_back("HOME is not an absolute path: no pictures folder");
            return "";
        }
        pictures = home + "/Pictures";
    }
    if (pictures.back() != '/') pictures += '/';
    return pictures + "Mossden/";
}

bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& note, Access access) {
    TemporaryFile temp;
    std::string made;
    temp.fd = openTemporary(path, access == Access::Private ? 0600 : 0666, made);
    if (temp.fd < 0) {
        note = "Cannot write '" + path + "': " + errorText(errno);
        return false;
    }
    temp.path = made;
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(temp.fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            note = "Cannot write '" + path + "': " + errorText(written < 0 ? errno : ENOSPC);
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The data must be on disk before the rename makes it the file: a crash
    // in between would otherwise leave an empty file under the old name.
    if (::fsync(temp.fd) != 0) {
        note = "Cannot write '" + path + "': " + errorText(errno);
        return false;
    }
    const int closed = ::close(temp.fd);
    temp.fd = -1;
    if (closed != 0 || ::rename(temp.path.c_str(), path.c_str()) != 0) {
        note = "Cannot write '" + path + "': " + errorText(errno);
        return false;
    }
    temp.path.clear();
    return true;
}

EngineConfigPaths engineConfigPaths(const std::string& userFolder, const std::string& dataCopy) {
    if (userFolder.empty()) return {dataCopy, ""};
    const std::string userCopy = userFolder + "ogre.cfg";
    std::error_code ec;
    return {fs::is_regular_file(userCopy, ec) ? userCopy : dataCopy, userCopy};
}

std::string engineConfigText(const std::string& activeRenderSystem,
                             const std::vector<EngineConfigSection>& sections) {
    std::string text = "Render System=" + activeRenderSystem + "\n";
    for (const auto& section : sections) {
        text += "\n[" + section.renderSystem + "]\n";
        for (const auto& option : section.options) text += option.first + "=" + option.second + "\n";
    }
    return text;
}

}  // namespace Mossden
