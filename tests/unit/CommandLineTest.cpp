/*
 * Tests how start-up arguments are handled, with one table of cases per test: splitting a command
 * line into words, reading a scene argument as a whole number, choosing the start scene, and
 * picking out a single --watch file. After a failure, each check prints the input that caused it.
 */
#include <gtest/gtest.h>

#include "platform/CommandLine.h"

using Mossden::parseSceneArgument;
using Mossden::splitCommandLine;
using Mossden::startSceneIndex;

// Only spaces separate words. A tab stays inside its word, and quotes do not group anything, so
// "\"a b\" c" gives three words with the quote marks kept.
TEST(CommandLine, SplitsOnSpacesOnly) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"", {}},
        {"     ", {}},
        {"  2   x ", {"2", "x"}},
        {"1\t2", {"1\t2"}},
        {"\"a b\" c", {"\"a", "b\"", "c"}},
        {"scene", {"scene"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitCommandLine(c.text), c.args) << "text: " << c.text;
}

// Only bare decimal digits are accepted, and leading zeros are fine ("007" is 7). A sign, a
// surrounding space, a decimal point, trailing text, a null pointer or a value too large for int
// all give no index.
TEST(CommandLine, SceneArgumentIsAWholeNumberOrNothing) {
    struct Case {
        const char* text;
        std::optional<int> index;
    };
    const Case cases[] = {
        {"2", 2},       {"0", 0},   {"3", 3},     {"17", 17}, {"007", 7},
        {nullptr, {}},  {"", {}},   {"abc", {}},  {"1.5", {}}, {" 2", {}}, {"2 ", {}},
        {"+3", {}},     {"-1", {}}, {"1\t2", {}}, {"2x", {}}, {"99999999999999999999", {}},
    };
    // A null text is printed as "(null)" because streaming a null char pointer is undefined.
    for (const auto& c : cases)
        EXPECT_EQ(parseSceneArgument(c.text), c.index) << "text: " << (c.text ? c.text : "(null)");
}

// Anything that fails to parse or lies outside 0..3 starts scene 0, an escape sequence included.
TEST(CommandLine, StartIndexRefusesAnythingButZeroToThree) {
    struct Case {
        std::vector<const char*> argv;
        int index;
    };
    const Case cases[] = {
        {{"mossden"}, 0},       {{"mossden", "2"}, 2},    {{"mossden", "3"}, 3},
        {{"mossden", "x"}, 0},  {{"mossden", "4"}, 0},    {{"mossden", "-1"}, 0},
        {{"mossden", "1.5"}, 0}, {{"mossden", "\x1b[2J"}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(startSceneIndex(static_cast<int>(c.argv.size()), c.argv.data()), c.index)
            << "argument: " << (c.argv.size() > 1 ? c.argv[1] : "(none)");
}

// watch is set only when --watch is followed by exactly one more argument, taken as it is even if
// it reads "--watch". A missing file, an extra file, or a different letter case leave it empty,
// while a scene number given before the flag is still read.
TEST(CommandLine, WatchTakesExactlyOneFile) {
    struct Case {
        std::vector<const char*> argv;
        int scene;
        const char* watch;
    };
    const Case cases[] = {
        {{"mossden", "--watch", "friend.rec"}, 0, "friend.rec"},
        {{"mossden", "--watch", "--watch"}, 0, "--watch"},
        {{"mossden", "--watch"}, 0, ""},
        {{"mossden", "--watch", ""}, 0, ""},
        {{"mossden", "--watch", "a.rec", "b.rec"}, 0, ""},
        {{"mossden", "2", "--watch"}, 2, ""},
        {{"mossden", "--Watch", "a.rec"}, 0, ""},
    };
    for (const auto& c : cases) {
        const auto arguments = Mossden::startArguments(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(arguments.scene, c.scene) << c.argv.size() << " arguments";
        EXPECT_EQ(arguments.watch, c.watch) << c.argv.size() << " arguments";
    }
}
