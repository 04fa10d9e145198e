// Faults found by playing as a new user would and by fuzzing, one row each: the fixture or argument
// that triggered it, and what the game does now. Each row runs the real executable.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/Subprocess.h"

namespace snowbridge {
namespace {

namespace fs = std::filesystem;
using testing::ChildResult;
using testing::ChildRun;
using testing::Slurp;

// The usual user id of "nobody", whom file permissions bind.
constexpr uid_t kNobody = 65534;

// The executable under test: the one built beside this test, or another one named in the environment
// (an older build, to see the rows fail there).
std::string Exe() {
    const char* other = std::getenv("SNOWBRIDGE_EXE_UNDER_TEST");
    // A variable that is set but empty counts as not set.
    return other && *other ? other : SNOWBRIDGE_EXE;
}

// A scratch folder of the test's own: `data` is the preference folder, `cwd` the child's current folder.
struct Scratch {
    // `root` holds both other folders and the summary file. Keeping `cwd` apart from `data` shows
    // whether the game leaves anything in its current folder.
    fs::path root, data, cwd;
    fs::path prefs() const { return data / "prefs.json"; }
};

void Write(const fs::path& p, const std::string& text) {
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before the child starts.
    std::ofstream(p, std::ios::binary) << text;
}

// Builds the text of a preference file. Both arguments are the inside of a JSON object without its
// braces: "Level":4 gives {"version":1,"ints":{"Level":4},"strings":{}}. The rows also compare
// with this text to show that a file was left as it was.
std::string Store(const std::string& ints, const std::string& strings = "") {
    return R"({"version":1,"ints":{)" + ints + R"(},"strings":{)" + strings + "}}";
}

nlohmann::json FileJson(const fs::path& p) {
    // The last argument turns exceptions off, so text that is not JSON gives a discarded value
    // instead of ending the test here.
    return nlohmann::json::parse(Slurp(p.string()), nullptr, false);
}

int StoredLevel(const Scratch& s) {
    // -1 stands for a store without a level, which keeps it apart from a stored level 0.
    return FileJson(s.prefs()).value("/ints/Level"_json_pointer, -1);
}

// One run of the game. `arrange` fills the scratch folders before the child starts and may be null
// when they are to stay empty; `expect` looks at the folders and at the child's result afterwards.
// The later fields have defaults, so a plain row ends after `expect`.
struct Row {
    const char* fault;  // What went wrong before.
    std::function<void(const Scratch&)> arrange;
    // The words SUMMARY and DATA are replaced by real paths just before the run, because the
    // scratch folder does not exist yet when the table is built.
    std::vector<std::string> args;  // --prefs-dir DATA is added unless `ownDataDir`.
    std::function<void(const Scratch&, const ChildResult&)> expect;
    bool ownDataDir = false;
    bool asNobody = false;  // Permissions bind only an unprivileged user.
    // A name with no value means that the child runs without that variable, as in the row about
    // HOME.
    std::vector<std::pair<std::string, std::optional<std::string>>> env = {};
    std::optional<rlim_t> fileSize = std::nullopt;
    // The test looks only at whether this is set. The lock is taken in the test body, so an empty
    // function is enough.
    std::function<void()> during = nullptr;  // Held while the child runs (a lock, say).
    bool needsRoot = false;                  // To run as another user without touching anyone's home.
};

// Shared by the rows in which prefs.json cannot be used: the run must still succeed, keep the old
// entry under another name, say where it is, and save a new store.
void SetAsideWithMessage(const Scratch& s, const ChildResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // symlink_status looks at the entry itself and does not follow a link, so the link to
    // /dev/zero is judged as a link.
    EXPECT_TRUE(fs::exists(fs::symlink_status(s.data / "prefs.json.damaged-1")));
    EXPECT_NE(r.err.find((s.data / "prefs.json.damaged-1").string()), std::string::npos)
        << "the terminal says where the copy is: " << r.err;
    // This must be an ordinary file, even where a folder, a FIFO or a link to a device stood
    // before.
    EXPECT_TRUE(fs::is_regular_file(s.prefs())) << "a new store was saved";
}

// Only the skin id 8 is out of order here; coins and collected skins are good and have to survive.
// Rows compare stored text with this string character by character, so its spacing matters too.
const std::string kRecordWithBadSkin = R"({"coinCollected":4000,"skinUsed":8,"skinCollected":[0,2]})";
const std::string kLongName(100000, 'n');

// Builds the table afresh on each call. The test, the number of cases and the case names all call
// it and rely on the same rows in the same order.
std::vector<Row> Rows() {
    // Thirty frames are enough for rows that look at the start and the saving. `race` plays a
    // whole race by itself, for rows that need a win or its summary.
    const std::vector<std::string> shortRun = {"--headless", "--frames", "30"};
    const std::vector<std::string> race = {"--headless", "--autoplay", "--summary-json", "SUMMARY"};
    return {
        {"a number beyond double range in prefs.json aborted every start",
         [](const Scratch& s) {
             // Two JSON objects follow each other here, the first of them a good store. 1e999 is
             // far above the largest double, which is about 1.8e308.
             Write(s.prefs(), Store(R"("Level":4)") + "\n" + R"({"floats":{"v":1e999}})");
         },
         shortRun, SetAsideWithMessage},
        {"a number beyond double range inside a table aborted every start",
         [](const Scratch& s) { Write(s.prefs(), R"({"version":1,"floats":{"volume":1e999}})"); }, shortRun,
         SetAsideWithMessage},
        {"a folder in the place of prefs.json aborted every start",
         [](const Scratch& s) { fs::create_directories(s.prefs() / "inside"); }, shortRun,
         SetAsideWithMessage},
        {"a damaged prefs.json was set aside without a word on the terminal",
         [](const Scratch& s) { Write(s.prefs(), "{\"version\":1,\"ints\":{\"Le"); }, shortRun,
         SetAsideWithMessage},
        {"a FIFO named prefs.json hung the start",
         [](const Scratch& s) { ::mkfifo(s.prefs().c_str(), 0644); }, shortRun, SetAsideWithMessage},
        {"a link from prefs.json to /dev/zero aborted the start",
         [](const Scratch& s) { fs::create_symlink("/dev/zero", s.prefs()); }, shortRun, SetAsideWithMessage},
        {"a prefs.json the player cannot read was written over by the first save",
         [](const Scratch& s) {
             Write(s.prefs(), Store(R"("Level":40)"));
             // Taken away after writing, since the text could not be written otherwise. The row
             // runs as nobody because root could read the file all the same.
             fs::permissions(s.prefs(), fs::perms::none);
         },
         shortRun,
         [](const Scratch& s, const ChildResult& r) {
             EXPECT_NE(r.err.find("saving is off"), std::string::npos) << r.err;
             EXPECT_NE(r.exitCode, 0) << "nothing of the run was saved";
             // Reading is allowed again so that the test can compare the content, which must be
             // unchanged.
             fs::permissions(s.prefs(), fs::perms::owner_read);
             EXPECT_EQ(Slurp(s.prefs().string()), Store(R"("Level":40)"));
         },
         false, true},
        {"a non-empty folder named prefs.json.tmp blocked every save",
         [](const Scratch& s) { fs::create_directories(s.data / "prefs.json.tmp" / "inside"); }, race,
         [](const Scratch& s, const ChildResult& r) {
             // Without a store the game starts at level 0, so one saved win leaves 1.
             EXPECT_EQ(r.exitCode, 0) << r.err;
             EXPECT_EQ(StoredLevel(s), 1) << "the win was saved";
         }},
        {"a skin id of 8 threw the whole record away and wrote the starting record over it",
         [](const Scratch& s) {
             // The record is stored as text inside the JSON file. Turning the string into a JSON
             // value and dumping it adds the quotes and escapes it needs.
             Write(s.prefs(),
                   Store(R"("Level":3)", R"("PlayerData":)" + nlohmann::json(kRecordWithBadSkin).dump()));
         },
         race,
         [](const Scratch& s, const ChildResult& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             // Parsed twice for that reason: first the file, then the text held in it.
             const auto record =
                 nlohmann::json::parse(FileJson(s.prefs())["strings"]["PlayerData"].get<std::string>());
             // At least, not exactly, 4000: the race that was just played may have added coins.
             EXPECT_GE(record["coinCollected"].get<int>(), 4000);
             EXPECT_EQ(record["skinUsed"], 0);
             EXPECT_EQ(record["skinCollected"], nlohmann::json::array({0, 2}));
             // The record as it was before the repair stays beside the store.
             EXPECT_EQ(Slurp((s.data / "prefs.json.PlayerData-1").string()), kRecordWithBadSkin);
         }},
        {"a saved level of 2147483647 overflowed on the home screen and after a win",
         [](const Scratch& s) { Write(s.prefs(), Store(R"("Level":2147483647)")); }, race,
         [](const Scratch& s, const ChildResult& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             // 2147483647 is the largest 32-bit int, so one more would overflow. The level is
             // brought down to 999999 before the race, and the win must not lift it past that
             // limit.
             EXPECT_NE(r.err.find("outside 0 to 999999"), std::string::npos) << r.err;
             const auto summary = FileJson(s.root / "summary.json");
             EXPECT_EQ(summary["level"], 999999);
             EXPECT_EQ(StoredLevel(s), 999999);
         }},
        {"a negative saved level was raced as it was",
         [](const Scratch& s) { Write(s.prefs(), Store(R"("Level":-5)")); }, race,
         [](const Scratch& s, const ChildResult& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             // -5 is raised to 0 before the race, so the summary already shows the corrected
             // level.
             EXPECT_EQ(FileJson(s.root / "summary.json")["level"], 0);
             EXPECT_GE(StoredLevel(s), 0);
         }},
        {"--seconds 2e17 overflowed and played 0 frames with exit 0",
         nullptr,
         {"--headless", "--seconds", "2e17"},
         [](const Scratch&, const ChildResult& r) {
             // Exit code 2 stands for arguments that cannot be used; the rows in which saving
             // fails expect 1.
             EXPECT_EQ(r.exitCode, 2);
             EXPECT_NE(r.err.find("--seconds"), std::string::npos) << r.err;
         }},
        {"--script naming a folder played as an empty script",
         nullptr,
         {"--headless", "--script", "DATA"},
         [](const Scratch&, const ChildResult& r) {
             // DATA becomes the scratch data folder, which exists, so the path is refused for
             // being a folder and not for being missing.
             EXPECT_EQ(r.exitCode, 2);
             EXPECT_NE(r.err.find("is a folder"), std::string::npos) << r.err;
         }},
        {"a 100,000-character player name in the store was drawn whole every frame",
         [](const Scratch& s) {
             Write(s.prefs(), Store(R"("Level":0)", R"("player_name":")" + kLongName + "\""));
         },
         race,
         [](const Scratch& s, const ChildResult& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             // Compared inside EXPECT_TRUE, so that a failure does not print a name of up to
             // 100,000 characters.
             EXPECT_TRUE(FileJson(s.prefs())["strings"]["player_name"] == std::string(16, 'n'))
                 << "the stored name was not cut to the name field's 16 characters";
         }},
        {"a second instance on one folder rewrote the whole file from memory, undoing the first's changes",
         [](const Scratch& s) { Write(s.prefs(), Store(R"("Level":7)")); },
         race,
         [](const Scratch& s, const ChildResult& r) {
             EXPECT_NE(r.err.find("another running Snowbridge uses the data folder"), std::string::npos)
                 << r.err;
             // The race is played and won, but the store must remain the text that was written
             // before the start.
             EXPECT_EQ(Slurp(s.prefs().string()), Store(R"("Level":7)")) << "the holder's file is untouched";
             EXPECT_EQ(r.exitCode, 1) << "the win was not saved";
         },
         false,
         false,
         {},
         std::nullopt,
         [] {}},
        {"with neither HOME nor XDG_DATA_HOME set, progress went into ./.snowbridge",
         nullptr,
         {"--headless", "--frames", "5"},
         [](const Scratch& s, const ChildResult& r) {
             // The child's current folder is the scratch `cwd`, so a relative data folder would
             // show up here.
             EXPECT_FALSE(fs::exists(s.cwd / ".snowbridge"));
             // nobody's home folder is /nonexistent: a clear error instead.
             EXPECT_EQ(r.exitCode, 1);
             EXPECT_NE(r.err.find("data folder"), std::string::npos) << r.err;
         },
         true,
         true,
         {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}},
         std::nullopt,
         nullptr,
         true},
        {"with the disk full a headless win was not saved, yet the run exited 0 and its summary said saved",
         [](const Scratch& s) {
             // The padding alone is longer than the 2048 bytes this row allows for a file, so the
             // child cannot write the store again. The test process has no such limit and can set
             // it up.
             Write(s.prefs(), Store(R"("Level":0)", R"("pad":")" + std::string(2500, 'p') + "\""));
         },
         race,
         [](const Scratch& s, const ChildResult& r) {
             EXPECT_EQ(r.exitCode, 1) << r.err;
             EXPECT_NE(r.err.find("Preferences not saved"), std::string::npos) << r.err;
             // The summary has to report the level in the file, which is still 0, and not the one
             // reached by the win.
             EXPECT_EQ(FileJson(s.root / "summary.json")["levelSaved"], 0) << "what the file holds";
             EXPECT_EQ(StoredLevel(s), 0);
         },
         false,
         false,
         {},
         rlim_t{2048}},
        {"a game closed during its loading screen wrote the starting record over the stored gold",
         [](const Scratch& s) {
             Write(s.prefs(),
                   Store(R"("Level":3)", R"("PlayerData":)" + nlohmann::json(kRecordWithBadSkin).dump()));
         },
         {"--headless", "--frames", "1"},
         [](const Scratch& s, const ChildResult& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             // Even the skin id 8 must still be there, since a run this short has no reason to
             // write the record.
             EXPECT_EQ(FileJson(s.prefs())["strings"]["PlayerData"], kRecordWithBadSkin);
         }},
        {"a first start that changed nothing wrote the preferences twice, each flushed to disk",
         nullptr,
         {"--headless", "--frames", "1"},
         [](const Scratch& s, const ChildResult& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             EXPECT_FALSE(fs::exists(s.prefs())) << "the defaults of a first start wait for a real change";
         }},
    };
}

class FaultTableTest : public ::testing::TestWithParam<std::size_t> {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs an array it can write to; afterwards the
        // array holds the folder's path.
        char name[] = "/tmp/sb_faults_XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        s.root = name;
        s.data = s.root / "data";
        s.cwd = s.root / "cwd";
        fs::create_directories(s.data);
        fs::create_directories(s.cwd);
        // Open to the unprivileged user some rows run as.
        for (const fs::path& p : {s.root, s.data, s.cwd}) fs::permissions(p, fs::perms::all);
    }
    void TearDown() override {
        // With an error code remove_all does not throw for files it cannot delete, so cleaning up
        // does not fail a test.
        std::error_code ec;
        fs::remove_all(s.root, ec);
    }
    Scratch s;
};

TEST_P(FaultTableTest, IsMended) {
    // Copied, because Rows() returns a temporary and a reference to one of its elements would
    // dangle after this line.
    const Row row = Rows()[GetParam()];
    SCOPED_TRACE(row.fault);
    // Checked before anything is arranged. Only root can start a child as another user.
    if (row.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "runs as another user, which needs a privileged test";
    if (row.arrange) row.arrange(s);
    ChildRun run;
    // `a` is a copy, so the placeholders can be swapped without touching the row.
    for (std::string a : row.args) {
        if (a == "SUMMARY") a = (s.root / "summary.json").string();
        if (a == "DATA") a = s.data.string();
        run.args.push_back(a);
    }
    if (!row.ownDataDir) {
        run.args.push_back("--prefs-dir");
        run.args.push_back(s.data.string());
    }
    run.env = row.env;
    run.cwd = s.cwd.string();
    if (row.asNobody) run.uid = kNobody;
    run.fileSize = row.fileSize;
    // Turns a hang, such as waiting on a FIFO that nobody writes to, into a failure after two
    // minutes.
    run.timeoutSeconds = 120;
    int lockFd = -1;
    if (row.during) {
        // Another running game holds the folder.
        lockFd = ::open((s.data / "prefs.lock").c_str(), O_RDWR | O_CREAT, 0666);
        // The lock belongs to this open file and lasts until it is closed, which happens after the
        // child has ended. LOCK_NB makes a lock that is already taken fail at once instead of
        // waiting.
        ASSERT_EQ(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
    }
    const ChildResult r = testing::RunChild(Exe(), run, s.root.string());
    if (lockFd >= 0) ::close(lockFd);
    // Hangs and signals are checked here for every row, so a row's `expect` deals only with its
    // own outcome.
    EXPECT_FALSE(r.timedOut) << "the run hung";
    EXPECT_EQ(r.signal, 0) << "the run was ended by signal " << r.signal << ": " << r.err;
    row.expect(s, r);
}

// The range leaves out its end, so the indexes run from 0 to the last row and a new row becomes a
// case by itself.
INSTANTIATE_TEST_SUITE_P(Faults, FaultTableTest, ::testing::Range<std::size_t>(0, Rows().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& p) {
                             // gtest allows only letters, digits and underscores in case names, so
                             // everything else in the text is dropped and the rest cut at 60
                             // characters. The index in front keeps names distinct even if two
                             // texts shorten to the same one: row 4 becomes
                             // 4_aFIFOnamedprefsjsonhungthestart.
                             std::string name;
                             for (const char* c = Rows()[p.param].fault; *c && name.size() < 60; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return std::to_string(p.param) + "_" + name;
                         });

}  // namespace
}  // namespace snowbridge
