// user-dirs.dirs texts through the game's lookup of the pictures folder.
// What it gives is empty or an absolute path the system takes as written:
// no zero byte, which would cut the path short at the system call and put
// the pictures somewhere else, and no line break. A home of its own can
// only add to what a text names.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/UserPaths.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

void requireUsable(const std::string& folder) {
    require(folder.empty() || folder[0] == '/');
    require(folder.find('\0') == std::string::npos && folder.find('\n') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string withHome = Mossden::picturesDirFromUserDirs(text, "/home/player");
    const std::string homeless = Mossden::picturesDirFromUserDirs(text, "");
    requireUsable(withHome);
    requireUsable(homeless);
    require(homeless.empty() || !withHome.empty());
    return 0;
}
