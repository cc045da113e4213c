/*
 * Checks that a journey text parses back into exactly the steps and inputs that were written into
 * it, and that damaged texts are refused. The text is a header carrying a data version, then one
 * step line per frame, with that frame's event lines after its step. formatJourneyStep and
 * formatInput write one line into a RECORDED_LINE_MAX buffer and return its length. parseJourney
 * either fills a JourneyRecording or reports an error that starts with the line number at fault
 * and leaves the recording empty.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/JourneyRecording.h"

using namespace Mossden;

namespace {
// The same value goes into the header and into parseJourney, so the data check passes; a header
// naming another version is refused in the next test.
constexpr std::uint64_t DATA = 0x0123456789abcdefULL;
}  // namespace

TEST(JourneyRecording, StepsAndEventsReadBackExactly) {
    // Steps and turns that no decimal text of a few digits holds exactly.
    const double steps[] = {1.0 / 60.0, 0.0, 0.1 + 0.2, 0.25};
    RecordedInput key;
    key.kind = InputKind::KeyDown;
    key.key = 17;
    key.text = 'w';
    RecordedInput look;
    look.kind = InputKind::Look;
    look.yaw = 1.0f / 3.0f;
    look.pitch = -120.0f * (1.0f / 60.0f) * 0.7f;
    RecordedInput pause;
    pause.kind = InputKind::Pause;
    std::string text = journeyHeader(DATA);
    char line[RECORDED_LINE_MAX];
    for (std::uint64_t frame = 0; frame < 4; ++frame) {
        // The returned count tells append how many characters of the buffer form the line.
        text.append(line, formatJourneyStep(frame, steps[frame], line));
        if (frame == 2)
            for (RecordedInput input : {key, pause, look}) {
                input.frame = frame;
                text.append(line, formatInput(input, line));
            }
    }
    std::istringstream in(text);
    JourneyRecording journey;
    std::string error;
    ASSERT_TRUE(parseJourney(in, DATA, journey, error)) << error;
    ASSERT_EQ(journey.steps.size(), 4u);
    // EXPECT_EQ compares the doubles exactly, so a step that changed even in its last bit fails.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(journey.steps[i], steps[i]) << i;
    ASSERT_EQ(journey.inputs.size(), 3u);
    EXPECT_EQ(journey.inputs[0].frame, 2u);
    EXPECT_EQ(journey.inputs[0].key, 17);
    EXPECT_EQ(journey.inputs[1].kind, InputKind::Pause);
    EXPECT_EQ(journey.inputs[2].kind, InputKind::Look);
    EXPECT_EQ(journey.inputs[2].yaw, look.yaw);
    EXPECT_EQ(journey.inputs[2].pitch, look.pitch);
}

TEST(JourneyRecording, DamagedJourneysAreRefusedNamingTheLine) {
    const std::string head = journeyHeader(DATA);
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"", "line 0: not a Mossden journey"},
        {"mossden-input 1\n0 key-down 17 119\n", "line 1: not a Mossden journey"},
        {"mossden-journey 1\n0 step 0x1p-6\n", "line 2: no data version"},
        {"mossden-journey 1\ndata 0000000000000001\n0 step 0x1p-6\n", "line 2: played with other data"},
        {head + "0 step 0x1p-6\n1 step\n", "line 4: broken step"},
        {head + "0 step 0x1p-6\n1 step 2.5\n", "line 4: broken step"},
        {head + "0 step nan\n", "line 3: broken step"},
        {head + "0 step 0x1p-6\n2 step 0x1p-6\n", "line 4: step of frame 2 where frame 1 was due"},
        {head + "0 step 0x1p-6\n0 key-down 17 119 extra\n", "line 4: trailing text"},
        {head + "0 key-down 17 119\n", "line 3: event of frame 0 after the step of frame none"},
        {head + "0 step 0x1p-6\n1 key-down 17 119\n", "line 4: event of frame 1 after the step of frame 0"},
        {head + "0 step 0x1p-6\n0 fly 1\n", "line 4: unknown event"},
        {head + "0 step 0x1p-6\n0 look 0x1p-3\n", "line 4: look turn missing"},
        {head + "0 step 0x1p-6\n0 look 0x1p-3 400\n", "line 4: look turn missing"},
        {head + "0 step 0x1p-6\n0 look inf 0\n", "line 4: look turn missing"},
        {head + "0 step 0x1p-6\n0 pause now\n", "line 4: trailing text"},
        {head + std::string(200, '7') + "\n", "line 3: longer than"},
        {head, "line 2: no frames"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        JourneyRecording journey;
        std::string error;
        EXPECT_FALSE(parseJourney(in, DATA, journey, error)) << c.text;
        // rfind from position 0 returns 0 only when the error starts with the expected text, so
        // the 'longer than' case may carry more detail after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "'" << error << "' for " << c.text;
        // A refusal must leave no part of the journey behind, even after earlier good lines.
        EXPECT_TRUE(journey.steps.empty() && journey.inputs.empty());
    }
}
