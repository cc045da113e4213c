#ifndef MOSSDEN_APP_PLAYERSETTINGS_H
#define MOSSDEN_APP_PLAYERSETTINGS_H

// The player's settings as the game runs with them, the copy last read from
// or written to their file (so that nothing unchanged is written), the
// window size and the sizes the renderer offers, and the quality level the
// scenes were last given. Free of the engine.
#include <string>
#include <vector>

#include "app/Settings.h"

namespace Mossden {

class PlayerSettings {
public:
    // Reads settings.cfg in the player's config folder (notes for what
    // cannot be used); an empty folder keeps nothing.
    void load(const std::string& folder, std::vector<std::string>& notes);
    // Writes the settings when they differ from the file's; a failed write
    // gives one line on standard output and the game goes on.
    void keep();

    Settings& current() { return settings; }
    const Settings& current() const { return settings; }
    // The settings file, empty when the player has no folder to keep it in.
    const std::string& path() const { return file; }

    // The window's size as "<width>x<height>".
    const std::string& resolution() const { return size; }
    void noteResolution(const std::string& text) { size = text; }
    // The window sizes the render system offers, as "<width>x<height>".
    std::vector<std::string>& videoModes() { return modes; }
    const std::vector<std::string>& videoModes() const { return modes; }

    // What the scenes were last given (applyQuality).
    Settings::Quality appliedQuality() const { return applied; }
    void noteApplied(Settings::Quality quality) { applied = quality; }
    // The level the settings ask for: the player's, or Auto's.
    Settings::Quality wantedQuality() const { return settings.quality.value_or(autoLevel); }
    // The level Auto uses: measured, or the renderer's until it is.
    void setAutoLevel(Settings::Quality quality) { autoLevel = quality; }

private:
    Settings settings;
    Settings saved;  // as last read or written
    std::string file;
    std::string size;
    std::vector<std::string> modes;
    Settings::Quality applied = Settings::Quality::High;
    Settings::Quality autoLevel = Settings::Quality::High;
};

}  // namespace Mossden

#endif
