#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/JourneyPlayer.h"
#include "app/InputChain.h"
#include "app/JourneyRecorder.h"

using namespace Mossden;
namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t DATA = 0xfeedface12345678ULL;

// A folder of its own for each test, gone afterwards.
class JourneyFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("mossden-journey-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "last-journey.rec").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
    std::string path;
};

RecordedInput key(int code, bool down) {
    RecordedInput input;
    input.kind = down ? InputKind::KeyDown : InputKind::KeyUp;
    input.key = code;
    return input;
}

RecordedInput press(int x, int y) {
    RecordedInput input;
    input.kind = InputKind::Press;
    input.x = x;
    input.y = y;
    input.buttons = 1;
    return input;
}

// What a listener was handed, frame by frame, as text.
struct Collector : KeyListener, MouseListener {
    std::vector<std::string> seen;
    std::uint64_t frame = 0;
    void note(const std::string& what) { seen.push_back(std::to_string(frame) + " " + what); }
    bool keyPressed(const KeyEvent& evt) override {
        note("down " + std::to_string(evt.key));
        return true;
    }
    bool keyReleased(const KeyEvent& evt) override {
        note("up " + std::to_string(evt.key));
        return true;
    }
    bool mouseMoved(const MouseEvent& evt) override {
        note("move " + std::to_string(evt.state.X.abs));
        return true;
    }
    bool mousePressed(const MouseEvent& evt, MouseButtonID) override {
        note("press " + std::to_string(evt.state.X.abs) + "," + std::to_string(evt.state.Y.abs));
        return true;
    }
    bool mouseReleased(const MouseEvent&, MouseButtonID) override {
        note("release");
        return true;
    }
};

RecordedInput look(float yaw, float pitch) {
    RecordedInput input;
    input.kind = InputKind::Look;
    input.yaw = yaw;
    input.pitch = pitch;
    return input;
}

// Records `steps` with a key held over frames 1..2, a click in frame 2, a
// pause of the game's own and the stick's turns in frame 3.
void recordJourney(const std::string& path, const std::vector<double>& steps) {
    JourneyRecorder recorder;
    std::string note;
    ASSERT_TRUE(recorder.begin(path, DATA, note)) << note;
    recorder.seen(key(17, true));  // before the first frame: not part of the journey
    for (std::size_t i = 0; i < steps.size(); ++i) {
        recorder.frame(steps[i]);
        if (i == 1) recorder.seen(key(17, true));
        if (i == 2) {
            recorder.seen(press(300, 200));
            recorder.seen(key(InputChain::SCREENSHOT_KEY, true));  // a picture: not taken again
            recorder.seen(key(17, false));
        }
        if (i == 3) {
            recorder.seen(look(0.5f, -0.25f));
            RecordedInput pause;
            pause.kind = InputKind::Pause;
            recorder.seen(pause);
        }
    }
    ASSERT_TRUE(recorder.finish(note)) << note;
}

}  // namespace

TEST_F(JourneyFiles, PlaybackGivesEachFrameItsStepAndEvents) {
    // Frame times as a varying frame rate gives them, none a short decimal.
    const std::vector<double> steps = {1.0 / 60.0, 0.0, 0.1 + 0.2, 1.0 / 7.0, 0.25};
    recordJourney(path, steps);
    EXPECT_FALSE(fs::exists(path + ".part"));

    std::string error;
    const auto journey = JourneyPlayer::load(path, DATA, error);
    ASSERT_TRUE(journey) << error;
    JourneyPlayer player(*journey);
    ASSERT_EQ(player.frames(), steps.size());
    Collector collector;
    std::vector<double> played;
    while (!player.finished()) {
        collector.frame = player.frame();
        played.push_back(player.step());
        player.deliver(&collector, &collector, [&] { collector.note("pause"); });
        collector.note("requests");
        player.deliverLooks([&](const LookStep& step) {
            collector.note("look " + std::to_string(step.yaw) + "," + std::to_string(step.pitch));
        });
        player.endFrame();
    }
    EXPECT_EQ(played, steps);
    // In the order they came, keys and mouse mixed; the turns after the
    // frame's requests, where the stick turns the view.
    EXPECT_EQ(collector.seen, (std::vector<std::string>{"0 requests", "1 down 17", "1 requests", "2 press 300,200",
                                                        "2 up 17", "2 requests", "3 pause", "3 requests",
                                                        "3 look 0.500000,-0.250000", "4 requests"}));
    EXPECT_EQ(player.step(), 0.0);
}

TEST_F(JourneyFiles, OnlyAFinishedJourneyReplacesTheKeptOne) {
    recordJourney(path, {0.5});
    const std::string kept = read(path);
    std::string note;

    // Dropped on the way (Start over, quitting): the kept journey stays.
    JourneyRecorder dropped;
    ASSERT_TRUE(dropped.begin(path, DATA, note)) << note;
    dropped.frame(0.25);
    EXPECT_TRUE(fs::exists(path + ".part"));
    dropped.abandon();
    EXPECT_FALSE(fs::exists(path + ".part"));
    EXPECT_EQ(read(path), kept);

    // Killed on the way: nothing but the partial file is touched.
    {
        JourneyRecorder killed;
        ASSERT_TRUE(killed.begin(path, DATA, note)) << note;
        killed.frame(0.25);
        EXPECT_EQ(read(path), kept);
    }

    // A folder where the journey should go: refused with a note, left alone.
    const std::string folder = (dir / "taken").string();
    fs::create_directories(folder + "/inside");
    JourneyRecorder blocked;
    ASSERT_TRUE(blocked.begin(folder, DATA, note)) << note;
    blocked.frame(0.25);
    EXPECT_FALSE(blocked.finish(note));
    EXPECT_NE(note.find(folder), std::string::npos) << note;
    EXPECT_TRUE(fs::is_directory(folder + "/inside"));
    EXPECT_FALSE(fs::exists(folder + ".part"));

    // A folder that cannot be written to.
    JourneyRecorder nowhere;
    EXPECT_FALSE(nowhere.begin((dir / "missing" / "last-journey.rec").string(), DATA, note));
    EXPECT_NE(note.find("missing"), std::string::npos) << note;
    EXPECT_FALSE(nowhere.recording());
}

TEST_F(JourneyFiles, UnplayableFilesAreRefusedNamingThem) {
    recordJourney(path, {0.5, 0.5});
    std::ofstream(dir / "broken.rec") << read(path) << "1 key-down 999 0\n";
    struct Case {
        std::string file;
        std::uint64_t data;
        const char* error;
    };
    const Case cases[] = {
        {(dir / "none.rec").string(), DATA, "is missing"},
        {dir.string(), DATA, "is not a file"},
        {path, DATA + 1, "played with other data"},
        {(dir / "broken.rec").string(), DATA, "line 6:"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(JourneyPlayer::load(c.file, c.data, error)) << c.file;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
    }
}

TEST(JourneyPace, RealTimeFollowsTheSpeed) {
    JourneyRecording journey;
    journey.steps.assign(10, 0.1);
    JourneyPlayer player(journey);
    struct Case {
        int speed;
        double rate;
        double now;    // seconds into the run when the frame begins
        double wait;   // what the frame waits for
        bool late;     // the frame began after it was due
    };
    // Each speed change starts the pace again from its frame.
    const Case cases[] = {
        {1, 1.0, 0.0, 0.1, false},    {1, 1.0, 0.1, 0.1, false},
        {1, 1.0, 0.25, 0.05, false},                                // slow frame: the next one waits less
        {1, 1.0, 0.45, 0.0, true},                                  // behind, within reach of the pace
        {4, 1.0, 1.0, 0.025, false},  {4, 1.0, 1.03, 0.02, false},  // a quarter of the game time
        {2, 2.0, 2.0, 0.025, false},                                // times the game's own time scale
        {2, 2.0, 3.0, 0.0, true},                                   // far behind: no hurry, a new start
        {2, 2.0, 3.0, 0.025, false},
    };
    for (const Case& c : cases) {
        player.setSpeed(c.speed);
        EXPECT_NEAR(player.wait(c.now, c.rate), c.wait, 1e-9) << "frame " << player.frame();
        EXPECT_EQ(player.late(), c.late) << "frame " << player.frame();
        player.endFrame();
    }
}

TEST(JourneyPace, SpeedsGoRoundAndOthersAreIgnored) {
    JourneyPlayer player(JourneyRecording{});
    EXPECT_TRUE(player.finished());
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        order.push_back(player.speed());
        player.setSpeed(player.nextSpeed());
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 1}));
    player.setSpeed(3);
    player.setSpeed(0);
    EXPECT_EQ(player.speed(), 2);
}
