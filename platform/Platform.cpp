#include "platform/Platform.h"

#include "app/PlainTextBuffer.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace Mossden::Platform {

namespace {
volatile std::sig_atomic_t quitSignal = 0;
extern "C" void onQuitSignal(int signal) { quitSignal = signal; }
}  // namespace

void installQuitSignals() {
#ifndef _WIN32
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
#endif
}

bool quitRequested() { return quitSignal != 0; }

std::string executablePath(const char* argv0) {
    std::error_code ec;
#ifndef _WIN32
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.string();
#endif
    if (!argv0 || !*argv0) return std::string();
    const auto abs = std::filesystem::absolute(argv0, ec);
    return ec ? std::string(argv0) : abs.string();
}

void showFatalError(const std::string& caption, const std::string& message) {
    // One line of plain text, the same on the output and in the box: what
    // it quotes (a file's bytes, an engine message) may hold anything.
    const std::string text = plainText(message, true);
    std::cout << caption << " " << text << std::endl;
#ifdef _WIN32
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_TASKMODAL | MB_ICONERROR);
#else
    const std::string body = caption + "\n\n" + text;
    showFatalDialog(caption.c_str(), body.c_str());
#endif
}

void showFatalDialog(const char* caption, const char* body) {
#ifndef _WIN32
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || std::getenv("MOSSDEN_NO_DIALOG")) return;
    // xmessage (x11-utils) is the smallest dialog Debian offers; if it is not
    // installed the exec fails and standard output has said it all.
    char* const argv[] = {const_cast<char*>("xmessage"), const_cast<char*>("-center"),
                          const_cast<char*>("-timeout"), const_cast<char*>("60"),
                          const_cast<char*>("-title"), const_cast<char*>(caption),
                          const_cast<char*>(body), nullptr};
    // Double fork so the dialog outlives us without leaving a zombie or
    // making the caller wait for it.
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        if (fork() == 0) {
            execvp("xmessage", argv);
            _exit(127);
        }
        _exit(0);
    }
    if (child > 0) waitpid(child, nullptr, 0);
#else
    (void)caption;
    (void)body;
#endif
}

}  // namespace Mossden::Platform
