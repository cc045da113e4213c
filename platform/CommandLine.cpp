/*
 * Turns the program's arguments into a start choice. splitCommandLine cuts raw text at spaces, and
 * parseSceneArgument accepts plain digits. startSceneIndex keeps only 0..3 and explains any
 * refusal on standard error, using printable so a strange argument cannot disturb the terminal.
 * startArguments picks between that scene index and a --watch file.
 */
#include "platform/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <iostream>

namespace Mossden {

std::vector<std::string> splitCommandLine(const std::string& text) {
    std::vector<std::string> args;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        // Trailing spaces end the loop here instead of pushing an empty argument.
        if (i == text.size()) break;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        args.push_back(text.substr(start, i - start));
    }
    return args;
}

std::optional<int> parseSceneArgument(const char* text) {
    if (!text || !*text) return std::nullopt;
    int value = 0;
    // Requiring ptr == end below rejects trailing text, so "12a" and "1 " give nullopt.
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    // from_chars takes a minus sign; a scene index never has one
    if (ec != std::errc() || ptr != end || *text == '-') return std::nullopt;
    return value;
}

namespace {

// The argument as it may be printed: control characters (a hostile
// terminal sequence) become '?', and a long one is cut.
std::string printable(const char* text) {
    constexpr std::size_t MAX_SHOWN = 40;
    std::string shown;
    for (const char* p = text; *p && shown.size() < MAX_SHOWN; ++p)
        shown += std::isprint(static_cast<unsigned char>(*p)) ? *p : '?';
    // Checks the full length, so a 41-character argument shows its first 40 characters followed by
    // "...".
    if (std::strlen(text) > MAX_SHOWN) shown += "...";
    return shown;
}

}  // namespace

int startSceneIndex(int argc, const char* const* argv) {
    if (argc <= 1 || !argv[1]) return 0;
    const auto index = parseSceneArgument(argv[1]);
    // A value that parses but is out of range, such as "7", is refused the same way as a word.
    if (!index || *index < 0 || *index > 3) {
        std::cerr << "Scene index \"" << printable(argv[1])
                  << "\" is not a whole number from 0 to 3; starting at the menu." << std::endl;
        return 0;
    }
    return *index;
}

StartArguments startArguments(int argc, const char* const* argv) {
    StartArguments arguments;
    // Only an exact "--watch" selects watching; anything else in the first place, "--Watch"
    // included, goes to the scene parser.
    if (argc <= 1 || !argv[1] || std::strcmp(argv[1], "--watch") != 0) {
        arguments.scene = startSceneIndex(argc, argv);
        return arguments;
    }
    // "mossden --watch a b" has argc 4 and is refused, leaving scene 0 and watch empty.
    if (argc != 3 || !argv[2] || !*argv[2]) {
        std::cerr << "--watch takes one file, the journey to watch (mossden --watch FILE); starting at the menu."
                  << std::endl;
        return arguments;
    }
    arguments.watch = argv[2];
    return arguments;
}

}  // namespace Mossden
