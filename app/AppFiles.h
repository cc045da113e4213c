#ifndef MOSSDEN_APP_APPFILES_H
#define MOSSDEN_APP_APPFILES_H

// Where the application finds its data and configuration, as start()
// resolved them.
#include <string>

namespace Mossden {

struct AppFiles {
    std::string soundDir;      // media/sound/ of the data
    std::string resourcesCfg;  // the engine's resource locations
    std::string pluginsCfg;    // the engine's plugins
    std::string ogreCfg;       // the engine configuration read: the player's copy, or the data's
    std::string userOgreCfg;   // the player's copy, written; empty without a folder to keep it in
};

}  // namespace Mossden

#endif
