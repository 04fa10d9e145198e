/*
 * Plays timed pointer and touch scripts through the engine's input and compares, frame by frame,
 * what a component in the scene sees. Each playback test first puts a recorder in the scene, then
 * hands a script to Play and runs a fixed number of frames, so the recorder's entries line up with
 * script frames. A separate table feeds bad lines to the parser alone and checks the file, line
 * and field its errors name. The last tests read scripts from disk, including paths that cannot be
 * read as one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/PointerInput.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// Writes down, each frame, what the primary pointer did: "D" down, "H" held, "U" up, with position.
struct PointerLog : Component {
    // One entry per Update, with an empty string for a quiet frame, so that the index is the frame
    // number.
    std::vector<std::string> frames;
    void Update() override {
        std::string s;
        // The flags are independent. A press that lasts reads "DH" on its first frame, while a
        // press and release within one frame reads "DU" with no H.
        if (Input::GetMouseButtonDown(0)) s += "D";
        if (Input::GetMouseButton(0)) s += "H";
        if (Input::GetMouseButtonUp(0)) s += "U";
        if (!s.empty()) {
            const Vec3 p = Input::mousePosition();
            s += " " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        }
        frames.push_back(s);
    }
};

class InputScriptTest : public EngineTest {
  protected:
    // Starts the recorder on its own frame, so that the script's frame 0 is the recorder's first entry.
    PointerLog& Recorder() {
        auto& log = scene().CreateGameObject("log").AddComponent<PointerLog>();
        engine.Step();
        // Drops the entry made by the step above, which ran before there was a script to play.
        // Recorder therefore has to be called before Play, or that step would use up the script's
        // frame 0.
        log.frames.clear();
        return log;
    }
};

// Frame 1 has no line of its own, so the pointer stays held at its last position. Comments, blank
// lines and a comment after a command add no frames. The script counts as playing until its last
// line has run.
TEST_F(InputScriptTest, LinesLandOnTheFramesTheyName) {
    auto& log = Recorder();
    engine.input().Play(
        InputScript::FromText("# a drag\n"
                              "at 0 pointer down 10 20\n"
                              "at 2 pointer move 30 40\n"
                              "\n"
                              "at 3 pointer up 35 40   # let go\n",
                              "drag.txt"));
    EXPECT_EQ(engine.input().playingScripts(), 1u);
    engine.RunFrames(5);
    EXPECT_EQ(log.frames, (std::vector<std::string>{"DH 10,20", "H 10,20", "H 30,40", "U 35,40", ""}));
    EXPECT_EQ(engine.input().playingScripts(), 0u);
}

// At 60 frames a second, 0.5 s falls on frame 30 counted from 0, and 32 frames leave one after it
// to show that nothing repeats. With the time scale at 0, a script driven by game time would not
// get there.
TEST_F(InputScriptTest, SecondsCountRealTimeSoAFrozenGameDoesNotHoldThemBack) {
    auto& log = Recorder();
    Time::setTimeScale(0.f);
    engine.input().Play(InputScript::FromText("at 0.5s pointer down 1 2\nat 0.5s pointer up 1 2\n", "s.txt"));
    engine.RunFrames(32);
    ASSERT_EQ(log.frames.size(), 32u);
    // Frame 30 of the script is 30/60 s after its first frame.
    for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(log.frames[i], i == 30 ? "DU 1,2" : "") << "frame " << i;
}

// Finger 2 is the only one down, and it shows up as the primary pointer the recorder watches.
TEST_F(InputScriptTest, LinesWaitInFileOrderAcrossUnits) {
    auto& log = Recorder();
    engine.input().Play(
        InputScript::FromText("at 0.05s touch 2 down 5 5\nat 1 touch 2 up 6 6\n", "mixed.txt"));
    engine.RunFrames(5);
    // 0.05 s is reached on frame 3; the frame-1 line behind it waits for it and runs in the same frame.
    EXPECT_EQ(log.frames, (std::vector<std::string>{"", "", "", "DU 6,6", ""}));
}

TEST_F(InputScriptTest, NewLineKindsJoinTheTable) {
    auto& log = Recorder();
    InputScript script;
    // A handler runs while a line is parsed, reads its fields from first onwards and returns the
    // action to run when the line is due. Faults in the fields thus surface at parse time. The
    // point is captured by value because the handler has returned long before the action runs.
    script.AddKind("tap", [](const ScriptLine& line, std::size_t first) -> InputScript::Action {
        const Vec2 p{line.Number(first, "x"), line.Number(first + 1, "y")};
        line.EndsAt(first + 2);
        return [p](PointerInput& input) {
            input.MouseDown(p);
            input.MouseUp(p);
        };
    });
    script.Parse("at 1 tap 7 8\n", "taps.txt");
    // Parse adds to what the script already holds, so the failed call must leave the one good line
    // in place.
    EXPECT_THROW(script.Parse("at 2 tap 7\n", "taps.txt"), InputScriptError);
    EXPECT_EQ(script.size(), 1u);
    engine.input().Play(std::move(script));
    engine.RunFrames(2);
    EXPECT_EQ(log.frames, (std::vector<std::string>{"", "DU 7,8"}));
}

// The outer line runs on frame 1 and calls Play while scripts are being advanced. The new script's
// frame 0 is then frame 2, not the frame that started it.
TEST_F(InputScriptTest, AScriptLineMayStartAnotherScriptWhichBeginsOnTheNextFrame) {
    auto& log = Recorder();
    InputScript outer;
    outer.AddKind("then", [](const ScriptLine& line, std::size_t first) -> InputScript::Action {
        line.EndsAt(first);
        return [](PointerInput& input) {
            input.Play(InputScript::FromText("at 0 pointer down 4 4\nat 1 pointer up 4 4\n", "inner.txt"));
        };
    });
    outer.Parse("at 1 then\n", "outer.txt");
    engine.input().Play(std::move(outer));
    engine.RunFrames(4);
    EXPECT_EQ(log.frames, (std::vector<std::string>{"", "", "DH 4,4", "U 4,4"}));
    EXPECT_EQ(engine.input().playingScripts(), 0u);
}

// A bad script and the place its error must name, with lines and fields counted from 1.
struct BadLine {
    const char* label;
    const char* text;
    int line;
    int field;
    const char* message;
    // GoogleTest finds this by argument lookup and prints the label instead of the raw bytes of
    // the struct.
    friend void PrintTo(const BadLine& b, std::ostream* os) { *os << b.label; }
};

class InputScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrorTest, NamesTheFileTheLineAndTheField) {
    const BadLine& b = GetParam();
    InputScript script;
    try {
        script.Parse(b.text, "taps.txt");
        FAIL() << "parsed without an error";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(e.source(), "taps.txt");
        EXPECT_EQ(e.line(), b.line);
        EXPECT_EQ(e.field(), b.field);
        EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        const std::string where = "taps.txt:" + std::to_string(b.line) + ": field " + std::to_string(b.field);
        EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
    }
    // In the LaterLine and Backwards cases good lines come before the bad one, so this also shows
    // that Parse keeps none of them.
    EXPECT_EQ(script.size(), 0u) << "a failed parse adds no line";
}

// Fields are counted by position: at is 1, the time 2, the kind 3. A touch line has a finger
// before its action, which moves y from field 6 to 7. A missing field gets the number it would
// have had, so a lone "at" fails at 2. In BackwardsSeconds frame 9 is accepted after 1s, although
// it comes sooner at 60 frames a second, and 0.5s is refused against the 1s: times are ordered
// within their own unit.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrorTest,
    ::testing::Values(
        BadLine{"NoAt", "on 1 pointer down 1 2", 1, 1, "(at): expected one of at, got \"on\""},
        BadLine{"TimeNotANumber", "at soon pointer down 1 2", 1, 2, "(time): expected a whole number"},
        BadLine{"BadSeconds", "at 1.5xs pointer down 1 2", 1, 2, "(time): expected seconds like 1.5s"},
        BadLine{"NegativeSeconds", "at -1s pointer down 1 2", 1, 2, "expected seconds like 1.5s"},
        BadLine{"NegativeFrame", "at -1 pointer down 1 2", 1, 2, "below 0"},
        BadLine{"TimeMissing", "at", 1, 2, "(time): missing"},
        BadLine{"UnknownKind", "at 1 joystick 0.5 0", 1, 3,
                "unknown kind \"joystick\" (known: pointer, touch)"},
        BadLine{"UnknownAction", "at 1 pointer press 1 2", 1, 4,
                "expected one of down, move, up, got \"press\""},
        BadLine{"XNotANumber", "at 1 pointer down 1O 2", 1, 5, "(x): expected a number, got \"1O\""},
        BadLine{"YMissing", "at 1 pointer down 1", 1, 6, "(y): missing"},
        BadLine{"ExtraField", "at 1 pointer down 1 2 3", 1, 7, "unexpected \"3\""},
        BadLine{"FingerNegative", "at 1 touch -1 down 1 2", 1, 4, "(finger): -1 is below 0"},
        BadLine{"FingerNotWhole", "at 1 touch 0.5 down 1 2", 1, 4, "(finger): expected a whole number"},
        BadLine{"TouchYNotFinite", "at 1 touch 0 down 1 inf", 1, 7, "(y): expected a number"},
        BadLine{"LaterLine", "# header\n\nat 1 pointer down 1 2\nat 2 pointer up x 2\n", 4, 5, "(x)"},
        BadLine{"Backwards", "at 5 pointer down 1 2\nat 3 pointer up 1 2\n", 2, 2, "before the line above"},
        BadLine{"BackwardsSeconds", "at 1s pointer down 1 2\nat 9 pointer move 1 2\nat 0.5s pointer up 1 2",
                3, 2, "before the line above"}),
    [](const ::testing::TestParamInfo<BadLine>& p) { return std::string(p.param.label); });

TEST(InputScriptFile, AFileThatIsMissingOrNotAFileIsNamedInTheError) {
    const std::string folder = ::testing::TempDir();
    // A folder and a device can both exist and still be no script. Reading /dev/zero to its end
    // would not finish, so it has to be refused by its type.
    const std::pair<std::string, const char*> cases[] = {{"/nonexistent/taps.txt", "cannot open"},
                                                         {folder, "is a folder"},
                                                         {"/dev/zero", "not a regular file"}};
    for (const auto& [path, fault] : cases) {
        try {
            InputScript::FromFile(path);
            ADD_FAILURE() << "read " << path;
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.source(), path);
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
}

// The process id in the name keeps test runs side by side from overwriting each other's file. The
// lines end in CRLF, so the carriage return must not stick to the last number.
TEST_F(InputScriptTest, AFileIsReadAndItsErrorsCarryItsPath) {
    const auto path =
        std::filesystem::temp_directory_path() / ("sb_script_" + std::to_string(::getpid()) + ".txt");
    std::ofstream(path) << "at 0 touch 0 down 3 4\r\nat 1 touch 0 up 3 4\r\n";
    auto& log = Recorder();
    engine.input().Play(InputScript::FromFile(path.string()));
    engine.RunFrames(2);
    EXPECT_EQ(log.frames, (std::vector<std::string>{"DH 3,4", "U 3,4"}));

    std::ofstream(path) << "at 0 touch 0 down 3\n";
    try {
        InputScript::FromFile(path.string());
        ADD_FAILURE() << "parsed a short line";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(path.string() + ":1: field 7 (y)", 0), 0u) << e.what();
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
