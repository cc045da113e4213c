/*
 * Reads the player's settings file and writes it back only when the settings differ from the copy
 * last read or written.
 */
#include "app/PlayerSettings.h"

#include <iostream>

namespace Mossden {

void PlayerSettings::load(const std::string& folder, std::vector<std::string>& notes) {
    if (folder.empty()) return;
    file = folder + "settings.cfg";
    settings = loadSettings(file, notes);
    saved = settings;
}

void PlayerSettings::keep() {
    if (file.empty() || settings == saved) return;
    std::string note;
    // saved moves on only when the write succeeds, so the next keep tries again.
    if (saveSettings(file, settings, note))
        saved = settings;
    else
        std::cout << note << std::endl;
}

}  // namespace Mossden
