#ifndef MOSSDEN_PLATFORM_OUTOFMEMORY_H
#define MOSSDEN_PLATFORM_OUTOFMEMORY_H

// When memory runs out the game ends with one plain line and status 1:
//   Out of memory while loading FirstWorld.mesh
// never with an abort in one of the engine's threads or a crash report.
// Nothing is saved on the way out: the settings and the last journey stay
// as they were (a journey being recorded is only ever a part file).
//
// Two ways in. A failed operator new, on any thread, reaches the handler
// install() sets, which frees a reserve kept for this moment, says so and
// exits. A C library (the GL driver, the codecs) meets a failed malloc with
// a fault instead: the crash handler asks atLimit() first, and a fault with
// the address space used up to its limit (ulimit -v, ulimit -d) is taken
// for what it almost surely is, an allocation that failed.
#include <string>

namespace Mossden::OutOfMemory {

// Sets the handler and keeps the reserve. Once, early in main.
void install();

// The file being loaded, named in the line; an empty text forgets it. Kept
// in a fixed buffer: the handler reads it without allocating.
void setLoading(const std::string& name);
// What the game is doing when no file is being loaded (a string literal),
// e.g. "starting up".
void setActivity(const char* activity);

// True when the process's address space is within a margin of its limit,
// so that an allocation of any size may have failed. Safe in a signal
// handler.
bool atLimit();

// Writes the line to standard output and ends the process with status 1,
// without destructors. Safe in a signal handler; a second caller (another
// thread out of memory at the same moment) waits for the first to exit.
[[noreturn]] void exitOutOfMemory();

// The line, for tests: "Out of memory while <what>".
std::string line();

}  // namespace Mossden::OutOfMemory

#endif
