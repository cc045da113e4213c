// Data manifests (media/MANIFEST) through the game's reader, twice: the
// bytes as they are, and the bytes sealed again with their own hash, so
// that the lines behind the seal are reached and not only the refusal of a
// damaged file. An accepted manifest names files below the data root only
// (the data check opens and lists what it names), and the build's text of
// its entries reads back to the same entries.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/DataManifest.h"

using Mossden::DataManifest;

namespace {

const std::string END = "# end ";

void require(bool condition) {
    if (!condition) std::abort();
}

bool sameEntries(const DataManifest& a, const DataManifest& b) {
    if (a.entries().size() != b.entries().size()) return false;
    for (std::size_t i = 0; i < a.entries().size(); ++i) {
        const auto &x = a.entries()[i], &y = b.entries()[i];
        if (x.path != y.path || x.size != y.size || x.hash != y.hash) return false;
    }
    return true;
}

bool belowRoot(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

void check(const std::string& text) {
    std::string error;
    const auto manifest = DataManifest::parse(text, error);
    if (!manifest) {
        require(!error.empty());
        return;
    }
    for (const auto& entry : manifest->entries()) require(belowRoot(entry.path));
    const auto again = DataManifest::parse(DataManifest::format(manifest->entries()), error);
    require(again && sameEntries(*manifest, *again));
}

std::string resealed(const std::string& text) {
    const std::string body = text.substr(0, text.rfind(END));
    char seal[17];
    std::snprintf(seal, sizeof seal, "%016" PRIx64,
                  static_cast<std::uint64_t>(XXH3_64bits(body.data(), body.size())));
    return body + END + seal + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    check(text);
    check(resealed(text));
    return 0;
}
