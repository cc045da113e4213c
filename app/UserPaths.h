#ifndef MOSSDEN_APP_USERPATHS_H
#define MOSSDEN_APP_USERPATHS_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Mossden {

// Looks up an environment variable as std::getenv does (nullptr when
// unset); tests pass their own.
using Environment = std::function<const char*(const char*)>;

// The player's own folders, after the XDG base directory rules:
// $XDG_CONFIG_HOME/mossden/ (else $HOME/.config/mossden/) for the settings,
// $XDG_STATE_HOME/mossden/ (else $HOME/.local/state/mossden/) for the
// engine log of a run started from the desktop. The folder ends in '/'. An
// XDG variable that is empty is unset; one that is not an absolute path is
// invalid, ignored with a note naming it. Without an absolute HOME to fall
// back on the folder is empty (no per-user folder), with a note.
enum class UserFolder { Config, State };
std::string userFolder(const Environment& env, UserFolder kind, std::vector<std::string>& notes);

// Who may read what the game writes. The player's settings, journeys, logs
// and crash reports are Private (folders 0700 as the XDG rules ask, files
// 0600); pictures are the player's to share and are Shared: 0777 and 0666
// less the umask, as any program's files are.
enum class Access { Private, Shared };

// Creates folder and its missing parents, each with the access given (an
// existing one keeps its own). False, with note naming the folder and the
// reason, when it cannot be made or is not a folder.
bool ensureFolder(const std::string& folder, std::string& note, Access access = Access::Private);

// The folder the player's pictures go to: <pictures>/Mossden/, where
// <pictures> is XDG_PICTURES_DIR as the desktop's user-dirs.dirs (in
// $XDG_CONFIG_HOME, else $HOME/.config) names it, else $HOME/Pictures. Ends
// in '/'; empty, with a note, without an absolute HOME.
std::string picturesFolder(const Environment& env, std::vector<std::string>& notes);
// XDG_PICTURES_DIR as a user-dirs.dirs text sets it: the last assignment
// wins, "$HOME" at its start stands for home, and the value must be quoted,
// absolute once expanded and free of zero bytes; within the quotes, '\'
// escapes '$', '`', '"' and itself as in the shell. Empty when there is no
// such line.
std::string picturesDirFromUserDirs(const std::string& text, const std::string& home);

// Replaces the file at path with contents so that a crash or a full disk
// never leaves a half-written file: a temporary file in the same folder,
// written, flushed to disk, then renamed over path. On failure the old file
// is as it was, the temporary file is gone, and note names path and why.
// The new file has the access given.
bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& note,
                         Access access = Access::Private);

// Where the engine configuration is read from and written to. The player's
// copy (<userFolder>ogre.cfg) is read when it is a regular file, else the
// data's copy; the player's copy is always the one written, so the data
// stays untouched. With no user folder (empty) nothing is written (write
// is empty).
struct EngineConfigPaths {
    std::string read;
    std::string write;
};
EngineConfigPaths engineConfigPaths(const std::string& userFolder, const std::string& dataCopy);

// The engine configuration's text in the engine's own layout
// ("Render System=<name>", then one "[<render system>]" section of
// "<option>=<value>" lines per render system), so the engine reads back
// what it would have written itself.
struct EngineConfigSection {
    std::string renderSystem;
    std::vector<std::pair<std::string, std::string>> options;
};
std::string engineConfigText(const std::string& activeRenderSystem,
                             const std::vector<EngineConfigSection>& sections);

}  // namespace Mossden

#endif
