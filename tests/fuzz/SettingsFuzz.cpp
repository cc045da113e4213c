// settings.cfg texts through the game's reader. Whatever the text, every
// value lies within its range, the notes stay few and name the file, and
// what the game would write back reads again to the same settings without
// a note: a file the game wrote never complains at the next start, and
// nothing the player or a newer version put in it is lost on the way.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DataPaths.h"
#include "app/Settings.h"

using namespace Mossden;

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

const char* const NAME = "settings.cfg";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> notes;
    const Settings settings =
        parseSettings(std::string(reinterpret_cast<const char*>(data), size), NAME, notes);
    require(notes.size() <= static_cast<std::size_t>(Settings::MAX_LINE_NOTES) + 1);
    for (const auto& note : notes) require(note.rfind(std::string(NAME) + ":", 0) == 0);

    require(settings.volume >= 0 && settings.volume <= Settings::MAX_VOLUME);
    require(settings.mouseSensitivity >= Settings::MIN_SENSITIVITY &&
            settings.mouseSensitivity <= Settings::MAX_SENSITIVITY);
    require(settings.fieldOfView >= Settings::MIN_FIELD_OF_VIEW &&
            settings.fieldOfView <= Settings::MAX_FIELD_OF_VIEW);
    if (!settings.screenSize.empty()) {
        const auto size = parseSizeText(settings.screenSize);
        require(size && size->first > 0 && size->second > 0);
    }

    const std::string written = formatSettings(settings);
    std::vector<std::string> again;
    require(parseSettings(written, NAME, again) == settings && again.empty());
    return 0;
}
