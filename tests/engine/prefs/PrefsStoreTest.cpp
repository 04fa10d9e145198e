/*
 * Checks how preferences travel between memory and a JSON file. Values set through PlayerPrefs
 * land in the store of the running engine, which writes changes at the end of a frame, on pause,
 * on quit, on an explicit save and at shutdown; a newly started engine reads them back. The tests
 * restart the engine on the same path, or plant a file before the start, and then look at the
 * values, the log and the folder. An engine must be running before any preference is touched. The
 * later groups cover damaged files, failed writes and stores that may not save.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each byte as it is on disk, so texts can be compared exactly. A file that is
// missing or cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so the text is on disk before the
// caller starts an engine on it.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// A fresh folder per test, and an engine whose store lives in it, started when the test is ready.
class PrefsTest : public ::testing::Test {
  protected:
    Engine& Start(const fs::path& path) {
        // The old engine goes first, so whatever it writes at shutdown is in the file before the
        // new one reads it. This makes a second Start a restart.
        engine.reset();
        EngineConfig cfg;
        cfg.echoLog = false;
        cfg.prefsPath = path.string();
        return engine.emplace(std::move(cfg));
    }
    // Uses the current value of file, so a test that wants another place assigns file before
    // calling this.
    Engine& Start() { return Start(file); }
    // Goes straight through the optional, so Start or emplace must have run before. The same holds
    // for scene().
    PrefsStore& prefs() { return engine->prefs(); }
    Scene& scene() { return engine->scenes().activeScene(); }
    // Parsing throws on an empty text, so a file that was never written fails the test here
    // instead of passing as an empty document.
    nlohmann::json FileJson() { return nlohmann::json::parse(ReadFile(file)); }

    ::snowbridge::testing::TempFolder folder_{"sb_prefs"};
    // The order of these members matters. Each path is built from the member before it, and the
    // engine comes last so that it is destroyed first, while the folder for its shutdown write
    // still exists.
    fs::path dir = folder_.path();
    fs::path file = dir / "prefs.json";
    std::optional<Engine> engine;
};

TEST_F(PrefsTest, AllThreeTypesSurviveARestartThroughTheFile) {
    // JSON text inside a JSON string: its quotes and backslashes must be escaped in the file and
    // come back unchanged.
    const std::string record = R"({"gold":1200,"skins":[0,3],"name":"Ann \"the fast\""})";
    Start();
    PlayerPrefs::SetInt("Level", 7);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int cannot be
    // given as one plain literal.
    PlayerPrefs::SetInt("min", -2147483647 - 1);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetFloat("tiny", -1.17549435e-38f);
    PlayerPrefs::SetString("PlayerData", record);
    PlayerPrefs::SetString("player_name", "雪球 Ünïcode\nline two");
    PlayerPrefs::SetString("SETTING_LANG", "");
    engine->Step();

    const nlohmann::json doc = FileJson();
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["ints"]["Level"], 7);
    // Checks the kind of number and not its value, since the file holds a decimal text that the
    // test reads as a double. The exact value is compared after the restart, as a float.
    EXPECT_TRUE(doc["floats"]["volume"].is_number_float());
    EXPECT_EQ(doc["strings"]["PlayerData"], record);

    Start();
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("min", 0), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.f), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny", 0.f), -1.17549435e-38f);
    // The default differs from the stored text, so a lost key could not pass unnoticed.
    EXPECT_EQ(PlayerPrefs::GetString("PlayerData", "?"), record);
    EXPECT_EQ(PlayerPrefs::GetString("player_name", "?"), "雪球 Ünïcode\nline two");
    EXPECT_TRUE(PlayerPrefs::HasKey("SETTING_LANG"));
    EXPECT_EQ(PlayerPrefs::GetString("SETTING_LANG", "?"), "");
    // Two ints, two floats and three strings; the count covers all tables together.
    EXPECT_EQ(prefs().size(), 7u);
    EXPECT_EQ(engine->log().ErrorCount(), 0);
}

TEST_F(PrefsTest, ValuesSetAfterTheLastFrameAreWrittenAtShutdown) {
    Start();
    PlayerPrefs::SetInt("FirstLoading", 1);
    // No frame has run since the value was set, so it can reach the new engine just through the
    // old one's shutdown write.
    Start();
    EXPECT_EQ(PlayerPrefs::GetInt("FirstLoading", 0), 1);
}

TEST_F(PrefsTest, AKeyHoldsOneTypeAndReadsOfAnotherTypeGiveTheDefault) {
    Start("");
    PlayerPrefs::SetInt("k", 5);
    // No conversion takes place: the stored int 5 is not read as 5.0, and asking with the wrong
    // type leaves it in place.
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "dflt"), "dflt");
    EXPECT_EQ(PlayerPrefs::GetInt("k", 0), 5);

    // Setting a key with another type replaces the old value, so the int is gone and not kept
    // beside the text.
    PlayerPrefs::SetString("k", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
    PlayerPrefs::SetFloat("k", 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "dflt"), "dflt");
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), 1.5f);

    EXPECT_EQ(PlayerPrefs::GetInt("missing", 25), 25);
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    PlayerPrefs::SetInt("other", 1);
    PlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_TRUE(PlayerPrefs::HasKey("other"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PrefsTest, DeletionsReachTheFile) {
    Start();
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    // Puts both keys into the file first, so that the deletion below has something on disk to
    // remove.
    engine->Step();
    PlayerPrefs::DeleteKey("a");
    engine->Step();
    // Only a restart shows what the file holds; asking the running store would just prove that the
    // key left memory.
    Start();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetString("b"), "x");
    PlayerPrefs::DeleteAll();
    engine->Step();
    Start();
    EXPECT_EQ(prefs().size(), 0u);
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefusedSoTheFileStaysReadable) {
    Start();
    PlayerPrefs::SetFloat("speed", 2.f);
    // JSON has no way to write NaN or infinity. The call is refused with an error that names the
    // key, and the 2.0 set before stays in force; a key that had no value stays missing.
    PlayerPrefs::SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("far", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(engine->log().HasError("speed"));
    EXPECT_TRUE(engine->log().HasError("far"));
    EXPECT_EQ(PlayerPrefs::GetFloat("speed"), 2.f);
    EXPECT_FALSE(PlayerPrefs::HasKey("far"));
    engine->Step();
    Start();
    EXPECT_EQ(engine->log().ErrorCount(), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("speed"), 2.f);
}

// Reads the file from inside the frame (the render hook runs after every update), and records
// whether a component's change has reached the disk yet.
struct SetsLevelInUpdate : Component {
    // Runs each frame with the same value, so the first frame makes a change and the later ones do
    // not.
    void Update() override { PlayerPrefs::SetInt("Level", 4); }
};

TEST_F(PrefsTest, ChangesAreWrittenAtTheEndOfTheFrameAndNotBefore) {
    Start();
    scene().CreateGameObject("writer").AddComponent<SetsLevelInUpdate>();
    // Starts as true, so the check below also fails if the hook never runs.
    bool existedDuringFrame = true;
    engine->setRenderHook([&] { existedDuringFrame = fs::exists(file); });
    engine->Step();
    EXPECT_FALSE(existedDuringFrame);
    EXPECT_FALSE(prefs().dirty());
    EXPECT_EQ(FileJson()["ints"]["Level"], 4);

    // Setting the same value again changes nothing, so nothing is written.
    fs::remove(file);
    // The component sets 4 again in this frame. With the file removed beforehand, any write,
    // needed or not, would bring it back and be noticed.
    engine->Step();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

// What a browser copies to its persistent storage must be the file as written, once per write.
TEST_F(PrefsTest, TheWrittenHookSeesEachWriteThatReachedTheFileAndNoOther) {
    file = dir / "later" / "prefs.json";  // The folder is not there yet: writes fail.
    Start();
    std::vector<std::string> seen;
    // Reads the file inside the hook, which shows that the new content is already in its final
    // place when the hook is called.
    prefs().setOnWritten([&] { seen.push_back(ReadFile(file)); });
    PlayerPrefs::SetInt("Level", 4);
    engine->Step();
    EXPECT_TRUE(seen.empty()) << "a failed write is not reported as written";

    fs::create_directories(dir / "later");
    // No value was set since the failed write. The store kept the change as pending and tries
    // again at the end of this frame.
    engine->Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(seen[0])["ints"]["Level"], 4);

    engine->Step();
    EXPECT_EQ(seen.size(), 1u) << "nothing changed, nothing written";
    PlayerPrefs::SetInt("Level", 5);
    // An explicit save writes at once and calls the hook too, without a frame in between.
    EXPECT_TRUE(PlayerPrefs::Save());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(seen[1])["ints"]["Level"], 5);
}

TEST_F(PrefsTest, PauseAndQuitSaveAtOnce) {
    Start();
    PlayerPrefs::SetInt("SOUND", 0);
    // The value is so far just in memory, since no frame has ended.
    EXPECT_FALSE(fs::exists(file));
    engine->SetPaused(false);
    EXPECT_FALSE(fs::exists(file)) << "resuming does not save";
    engine->SetPaused(true);
    EXPECT_EQ(FileJson()["ints"]["SOUND"], 0);

    PlayerPrefs::SetInt("MUSIC", 0);
    // Quit has to write by itself here, because the test reads the file without running another
    // frame or destroying the engine.
    engine->Quit();
    EXPECT_EQ(FileJson()["ints"]["MUSIC"], 0);
}

// A start that only fills in defaults writes nothing, not at the end of a frame, not on pause or quit;
// the defaults reach the file with the first real change, which is still on disk at the frame's end.
TEST_F(PrefsTest, DefaultsCostNoWriteOfTheirOwnAndGoWithTheNextOne) {
    Start();
    int writes = 0;
    prefs().setOnWritten([&] { ++writes; });
    {
        // The scope lasts as long as this object, so it needs a name and its own block; an unnamed
        // temporary would end before the first value is set.
        const PrefsStore::Defaults defaults(prefs());
        PlayerPrefs::SetInt("inter_time", 25);
        PlayerPrefs::SetString("SETTING_LANG", "EN");
    }
    EXPECT_EQ(PlayerPrefs::GetInt("inter_time"), 25);
    // The two questions differ: waiting() tells that defaults are held in memory for the next
    // write, while unsaved() stays false because they do not count as a loss.
    EXPECT_TRUE(prefs().waiting());
    EXPECT_FALSE(prefs().unsaved());
    engine->Step();
    engine->SetPaused(true);
    engine->SetPaused(false);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(writes, 0);

    PlayerPrefs::SetInt("Level", 3);
    // The change of Level causes a single write, and that write carries both waiting defaults
    // along.
    engine->Step();
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(prefs().waiting());
    EXPECT_EQ(FileJson()["ints"]["inter_time"], 25);
    EXPECT_EQ(FileJson()["ints"]["Level"], 3);
    EXPECT_EQ(FileJson()["strings"]["SETTING_LANG"], "EN");
}

// Inside the scope only a missing key waits: a change to a value the file holds is written at once.
TEST_F(PrefsTest, ADefaultScopeNeverHoldsBackAChangeOfAStoredValue) {
    WriteFile(file, R"({"version":1,"ints":{"inter_time":40}})");
    Start();
    {
        const PrefsStore::Defaults defaults(prefs());
        // The file holds 40, so 25 replaces a stored value and is no default, even inside the
        // scope. The store is dirty and the next frame writes it.
        PlayerPrefs::SetInt("inter_time", 25);
    }
    EXPECT_TRUE(prefs().dirty());
    engine->Step();
    EXPECT_EQ(FileJson()["ints"]["inter_time"], 25);

    // And outside a scope a new key is a change like any other.
    PlayerPrefs::SetInt("SOUND", 0);
    engine->Step();
    EXPECT_EQ(FileJson()["ints"]["SOUND"], 0);
}

// With saving off nothing ever takes the defaults to the file, so they count as unsaved.
TEST_F(PrefsTest, DefaultsAreUnsavedWhenSavingIsOff) {
    EngineConfig cfg;
    cfg.echoLog = false;
    cfg.prefsPath = file.string();
    cfg.prefsGuest = true;
    // Built by hand because Start has no way to ask for a guest store.
    engine.emplace(std::move(cfg));
    {
        const PrefsStore::Defaults defaults(prefs());
        PlayerPrefs::SetInt("inter_time", 25);
    }
    // The same steps give false with saving on. Here no later write can carry the default along.
    EXPECT_TRUE(prefs().unsaved());
}

TEST_F(PrefsTest, AHalfWrittenTemporaryFileLeavesTheLastGoodValues) {
    Start();
    PlayerPrefs::SetInt("Level", 3);
    PlayerPrefs::SetString("player_name", "Ann");
    engine->Step();
    // Ends the engine before the folder is changed, so that its shutdown comes before the planted
    // temporary file and the next start is the one that meets it.
    engine.reset();
    // A crash while writing the next version: the temporary file holds a cut-off text.
    const std::string next = ReadFile(file);
    WriteFile(dir / "prefs.json.tmp", next.substr(0, next.size() / 2));

    Start();
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), 3);
    EXPECT_EQ(PlayerPrefs::GetString("player_name"), "Ann");
    // The leftover is simply deleted. It is not treated as a damaged file, so there is neither an
    // error nor a copy set aside.
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_EQ(engine->log().ErrorCount(), 0);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.damaged-1"));
}

TEST_F(PrefsTest, AStrayTemporaryFileWithoutAnyFileStartsEmpty) {
    // The planted text is complete and would load well. Even so, a temporary file is never taken
    // for the real one, since nothing shows that its write was finished.
    WriteFile(dir / "prefs.json.tmp", R"({"version":1,"ints":{"Level":9}})");
    Start();
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_EQ(engine->log().ErrorCount(), 0);
}

struct Damage {
    const char* label;
    // A std::string and not a char pointer, because one case starts with a zero byte, which would
    // end a C string at once. That case passes its length, 11, for the same reason.
    std::string text;
    const char* fault;  // A fragment of the logged reason.
    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.label; }
};

class DamagedPrefsTest : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

// For a file whose content cannot be accepted, the start moves it aside byte for byte, logs one
// error and goes on with no values. No part of it is used: a single bad entry gives up the whole
// file.
TEST_P(DamagedPrefsTest, IsSetAsideWithAnErrorAndTheStoreStartsEmpty) {
    const Damage& d = GetParam();
    WriteFile(file, d.text);
    Start();
    EXPECT_EQ(prefs().size(), 0u);
    EXPECT_FALSE(fs::exists(file));
    const fs::path aside = dir / "prefs.json.damaged-1";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadFile(aside), d.text);
    // One entry has to carry it all, so the checks below look for the path, the reason and the new
    // name in the same error.
    EXPECT_EQ(engine->log().ErrorCount(), 1);
    EXPECT_TRUE(engine->log().HasError(file.string())) << engine->log().entries().back().text;
    EXPECT_TRUE(engine->log().HasError(d.fault)) << engine->log().entries().back().text;
    EXPECT_TRUE(engine->log().HasError(aside.string()));

    // The game goes on from defaults and writes a good file again.
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), 0);
    PlayerPrefs::SetInt("Level", 1);
    engine->Step();
    // The second start reads the file written a moment ago. No error here means that the copy set
    // aside does not trouble later starts.
    Start();
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), 1);
    EXPECT_EQ(engine->log().ErrorCount(), 0);
}

// The number cases mark different limits. 4294967296 is 2 to the power 32 and too big for a 32-bit
// int, and 1e300 fits a double but not a float, so both are out of range. 1e999 and -1e400 do not
// even fit a double, so they are reported as not readable. A key found in two tables is refused
// because a key has one type.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPrefsTest,
    ::testing::Values(
        Damage{"NotJson", "{\"version\":1,\"ints\":{\"Le", "not JSON"}, Damage{"Empty", "", "empty"},
        Damage{"Binary", std::string("\0\x01\xff garbage", 11), "not JSON"},
        Damage{"Array", "[1,2,3]", "not an object"},
        Damage{"NoVersion", R"({"ints":{"Level":2}})", "version"},
        Damage{"NewerVersion", R"({"version":2,"ints":{}})", "version 2"},
        Damage{"TableNotObject", R"({"version":1,"ints":[1]})", "\"ints\" is not an object"},
        Damage{"IntAsText", R"({"version":1,"ints":{"Level":"3"}})", "not an integer"},
        Damage{"IntAsFloat", R"({"version":1,"ints":{"Level":3.5}})", "not an integer"},
        Damage{"IntTooBig", R"({"version":1,"ints":{"Level":4294967296}})", "out of range"},
        Damage{"FloatAsText", R"({"version":1,"floats":{"v":"x"}})", "not a number"},
        Damage{"FloatTooBig", R"({"version":1,"floats":{"v":1e300}})", "out of range"},
        Damage{"StringAsNumber", R"({"version":1,"strings":{"player_name":5}})", "not a string"},
        Damage{"KeyInTwoTables", R"({"version":1,"ints":{"k":1},"strings":{"k":"a"}})", "another table"},
        Damage{"NumberBeyondDouble", R"({"version":1,"ints":{"Level":3},"floats":{"v":1e999}})",
               "not readable"},
        Damage{"IntBeyondDouble", R"({"version":1,"ints":{"Level":-1e400}})", "not readable"}),
    [](const ::testing::TestParamInfo<Damage>& p) { return std::string(p.param.label); });

// The number at the end counts up to the first free name: 1 and 2 are taken, so the new copy gets
// 3 and the older ones keep their content.
TEST_F(PrefsTest, AnEarlierDamagedFileIsNeverOverwritten) {
    WriteFile(dir / "prefs.json.damaged-1", "first");
    WriteFile(dir / "prefs.json.damaged-2", "second");
    WriteFile(file, "third");
    Start();
    EXPECT_EQ(ReadFile(dir / "prefs.json.damaged-1"), "first");
    EXPECT_EQ(ReadFile(dir / "prefs.json.damaged-2"), "second");
    EXPECT_EQ(ReadFile(dir / "prefs.json.damaged-3"), "third");
    EXPECT_TRUE(engine->log().HasError("prefs.json.damaged-3"));
}

TEST_F(PrefsTest, UnknownTopLevelMembersAndMissingTablesAreFine) {
    // There are no tables for ints and floats, which counts as having none of those values, and
    // the extra member is ignored. A table that is present with the wrong shape is an error
    // instead.
    WriteFile(file, R"({"version":1,"strings":{"player_name":"Bo"},"note":"hand edited"})");
    Start();
    EXPECT_EQ(PlayerPrefs::GetString("player_name"), "Bo");
    EXPECT_EQ(engine->log().ErrorCount(), 0);
}

struct Unwritable {
    const char* label;
    // Makes `dir` a place where prefs.json cannot be written; returns the path to use.
    fs::path (*breakIt)(const fs::path& dir);
    // Makes it writable again.
    void (*fix)(const fs::path& dir);
    friend void PrintTo(const Unwritable& u, std::ostream* os) { *os << u.label; }
};

class UnwritablePrefsTest : public PrefsTest, public ::testing::WithParamInterface<Unwritable> {};

// A write that fails leaves the change pending, so nothing is lost while the place is unusable,
// and the first frame after the repair saves it without the value being set again.
TEST_P(UnwritablePrefsTest, FailedWritesAreErrorsAndAreTriedAgain) {
    const Unwritable& u = GetParam();
    // Assigned before Start, which takes its path from this member.
    file = u.breakIt(dir);
    Start();
    engine->log().Clear();  // Only the writes are under test.
    PlayerPrefs::SetInt("Level", 5);
    engine->Step();
    EXPECT_TRUE(engine->log().HasError("Preferences not saved"));
    EXPECT_TRUE(engine->log().HasError(file.string()));
    EXPECT_TRUE(prefs().dirty());

    // Every frame tries again, but one streak of the same failure is one entry.
    engine->RunFrames(5);
    // Six frames have failed by now, the one above and these five, and together they logged one
    // error. Without this limit a lasting fault would fill the log at the frame rate.
    EXPECT_EQ(engine->log().ErrorCount(), 1);
    // An explicit save reports its own failure.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(engine->log().ErrorCount(), 2);
    EXPECT_TRUE(prefs().dirty());

    u.fix(dir);
    engine->Step();
    EXPECT_FALSE(prefs().dirty());
    // The return to normal is logged as information, which closes the streak of failures.
    EXPECT_TRUE(engine->log().HasInfo("again"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file))["ints"]["Level"], 5);
}

// The two places fail for different reasons: one folder does not exist, and the other path leads
// through a plain file. The store creates no folders of its own, so fix has to do it.
INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritablePrefsTest,
    ::testing::Values(Unwritable{"FolderMissing", [](const fs::path& d) { return d / "gone" / "prefs.json"; },
                                 [](const fs::path& d) { fs::create_directories(d / "gone"); }},
                      Unwritable{"FolderIsAFile",
                                 [](const fs::path& d) {
                                     WriteFile(d / "blocked", "x");
                                     return d / "blocked" / "prefs.json";
                                 },
                                 [](const fs::path& d) {
                                     fs::remove(d / "blocked");
                                     fs::create_directories(d / "blocked");
                                 }}),
    [](const ::testing::TestParamInfo<Unwritable>& p) { return std::string(p.param.label); });

// Things that are not a regular file in the file's place: each is set aside like a damaged file, and
// none of them can hang or abort the start.
struct NotAFile {
    const char* label;
    // A plain function pointer, so the cases below cannot capture anything and get the path as
    // their argument.
    void (*make)(const fs::path& file);
    const char* fault;
    friend void PrintTo(const NotAFile& n, std::ostream* os) { *os << n.label; }
};

class NotAFileTest : public PrefsTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotAFileTest, IsSetAsideAndSavingGoesOn) {
#ifdef __EMSCRIPTEN__
    // A browser's file system has no FIFOs.
    if (std::string(GetParam().label) == "Fifo") GTEST_SKIP() << "no FIFOs here";
#endif
    GetParam().make(file);
    Start();
    const fs::path aside = dir / "prefs.json.damaged-1";
    // symlink_status looks at the link itself. After the move, the link that pointed to itself
    // points to the old name, where nothing is left, so a check that follows links would say it
    // does not exist.
    EXPECT_TRUE(fs::exists(fs::symlink_status(aside))) << "nothing was set aside";
    EXPECT_TRUE(engine->log().HasError(GetParam().fault)) << engine->log().entries().back().text;
    EXPECT_TRUE(engine->log().HasError(aside.string()));
    EXPECT_EQ(prefs().savingOff(), PrefsStore::SavingOff::No);
    PlayerPrefs::SetInt("Level", 2);
    // The old name is free again after the move, so the save can put a regular file there.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(FileJson()["ints"]["Level"], 2);
}

// These must be told apart before any reading starts. Opening a FIFO for reading normally blocks
// until a writer comes, and /dev/zero never reaches an end. The folder with files shows that a
// folder is moved as a whole, without having to be empty.
INSTANTIATE_TEST_SUITE_P(
    Things, NotAFileTest,
    ::testing::Values(NotAFile{"EmptyFolder", [](const fs::path& f) { fs::create_directories(f); }, "folder"},
                      NotAFile{"FolderWithFiles",
                               [](const fs::path& f) {
                                   fs::create_directories(f / "sub");
                                   WriteFile(f / "sub" / "x", "x");
                               },
                               "folder"},
                      NotAFile{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
                               "not a regular file"},
                      NotAFile{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                               "not a regular file"},
                      NotAFile{"LinkToItself", [](const fs::path& f) { fs::create_symlink(f, f); },
                               "opened"}),
    [](const ::testing::TestParamInfo<NotAFile>& p) { return std::string(p.param.label); });

TEST_F(PrefsTest, LeftoversOfInterruptedSavesNeverBlockALaterSave) {
    Start();
    PlayerPrefs::SetInt("Level", 3);
    engine->Step();
    engine.reset();
    // Two crashed writers' files and a folder squatting on the old fixed temporary name.
    WriteFile(dir / "prefs.json.tmp", "{\"version\":1,");
    WriteFile(dir / "prefs.json.tmp-4242", "{");
    fs::create_directories(dir / "prefs.json.tmp-7" / "inside");
    // Shares the beginning of the temporary names but has no dash or end after "tmp". The clean-up
    // must match the name closely enough to leave it alone.
    WriteFile(dir / "prefs.json.tmpfile-of-someone-else", "keep");

    Start();
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), 3);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp-4242"));
    EXPECT_TRUE(fs::exists(dir / "prefs.json.tmpfile-of-someone-else"));
    // The write's own temporary name taken by a folder: the next name is used.
    fs::create_directories(dir / ("prefs.json.tmp-" + std::to_string(::getpid())) / "inside");
    // The folder made above has content and carries this process's id in its name, the first name
    // the write would choose. Saving must get past it without an error.
    PlayerPrefs::SetInt("Level", 4);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(FileJson()["ints"]["Level"], 4);
    EXPECT_EQ(engine->log().ErrorCount(), 0);
    // Looks at regular files alone, since the squatting folder is allowed to stay. Any file with
    // ".tmp-" in its name would be a leftover of the save just made; the foreign file does not
    // contain that text.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) {
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
        }
}

TEST_F(PrefsTest, TheFileKeepsItsLayoutKeyForKey) {
    Start();
    PlayerPrefs::SetInt("Level", 3);
    PlayerPrefs::SetInt("a\"quoted\"", -7);
    PlayerPrefs::SetFloat("volume", 0.1f);
    // The last byte is not valid UTF-8 and cannot stand in a JSON text as it is.
    PlayerPrefs::SetString("player_name", "Ann\n\xff");
    engine->Step();
    // The ordered kind keeps members in the order they are added. The plain kind would sort them
    // and put "floats" before "version", which would not match the file.
    nlohmann::ordered_json doc;
    doc["version"] = 1;
    doc["ints"] = {{"Level", 3}, {"a\"quoted\"", -7}};
    // A double 0.1 prints as 0.1, so the float must be written in its short form and not as the
    // longer decimal that widening it to double would give.
    doc["floats"] = {{"volume", 0.1}};
    // The invalid byte is expected as the three bytes of U+FFFD, the Unicode replacement
    // character. The save goes through with that one character changed.
    doc["strings"] = {{"player_name", "Ann\n\xef\xbf\xbd"}};
    EXPECT_EQ(ReadFile(file), doc.dump(2) + "\n");

    PlayerPrefs::DeleteAll();
    engine->Step();
    // Empty tables are still written, so the layout stays the same when there are no values at
    // all.
    EXPECT_EQ(ReadFile(file),
              "{\n  \"version\": 1,\n  \"ints\": {},\n  \"floats\": {},\n  \"strings\": {}\n}\n");
}

TEST_F(PrefsTest, AGuestReadsTheFileAndNeverWritesOrTidies) {
    WriteFile(file, R"({"version":1,"ints":{"Level":6}})");
    // A leftover that a normal start would delete. It must survive, because it may belong to the
    // engine that holds the file.
    WriteFile(dir / "prefs.json.tmp-99", "{");
    EngineConfig cfg;
    cfg.echoLog = false;
    cfg.prefsPath = file.string();
    cfg.prefsGuest = true;
    engine.emplace(std::move(cfg));
    EXPECT_EQ(prefs().savingOff(), PrefsStore::SavingOff::HeldElsewhere);
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), 6);
    PlayerPrefs::SetInt("Level", 7);
    engine->Step();
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(prefs().unsaved());
    // The guest's own 7 lives in memory alone, while this question goes to the file and finds 6.
    EXPECT_EQ(prefs().StoredInt("Level", -1), 6);
    EXPECT_TRUE(fs::exists(dir / "prefs.json.tmp-99"));
    // Keeping a copy would also write to the folder, so a guest gets an empty path back and no
    // file.
    EXPECT_TRUE(prefs().KeepCopy("x", "y").empty());
    // Shutdown is one more moment at which a store writes, so the file is checked after it.
    engine.reset();
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file))["ints"]["Level"], 6);
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    // Such a user could read the file in spite of its permissions, and the case under test would
    // not arise.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind a privileged user";
    const std::string progress = R"({"version":1,"ints":{"Level":40}})";
    WriteFile(file, progress);
    fs::permissions(file, fs::perms::none);
    Start();
    // Unlike a damaged file, this one is not moved aside: its content is unknown and may be good,
    // so the store gives up saving instead.
    EXPECT_EQ(prefs().savingOff(), PrefsStore::SavingOff::UnreadableFile);
    EXPECT_TRUE(engine->log().HasError("saving is off"));
    PlayerPrefs::SetInt("Level", 0);
    EXPECT_FALSE(PlayerPrefs::Save());
    // The engine ends with a changed value in memory while the file is still closed to it. Then
    // the permissions come back, because the test itself must read the file.
    engine.reset();
    fs::permissions(file, fs::perms::owner_all);
    EXPECT_EQ(ReadFile(file), progress);
}

TEST_F(PrefsTest, StoredIntTellsWhatTheFileHoldsNotWhatIsInMemory) {
    Start();
    PlayerPrefs::SetInt("Level", 1);
    engine->Step();
    // Changes the file behind the running engine, so that memory holds 1 and the file holds 9.
    // Each of the two questions below must give its own answer.
    WriteFile(file, R"({"version":1,"ints":{"Level":9}})");
    EXPECT_EQ(prefs().StoredInt("Level", -1), 9);
    EXPECT_EQ(prefs().StoredInt("missing", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("Level", -1), 1);
    // A missing file is handled like a missing key and gives the default.
    fs::remove(file);
    EXPECT_EQ(prefs().StoredInt("Level", -1), -1);
}

TEST_F(PrefsTest, KeepCopyPicksTheFirstFreeName) {
    Start();
    WriteFile(dir / "prefs.json.PlayerData-1", "older");
    // The name is built from the file's name, the given label and the first free number. Number 1
    // is taken, so the copy gets 2, and the full path is returned for the caller to use.
    const std::string copy = prefs().KeepCopy("PlayerData", "as read");
    EXPECT_EQ(copy, (dir / "prefs.json.PlayerData-2").string());
    EXPECT_EQ(ReadFile(copy), "as read");
    EXPECT_EQ(ReadFile(dir / "prefs.json.PlayerData-1"), "older");
}

TEST_F(PrefsTest, AReadOnlyFolderIsAnError) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind a privileged user";
    // Without the write permission no new file can be created in the folder. Reading and entering
    // it stay allowed, so the start works and the save is what fails.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    Start();
    PlayerPrefs::SetInt("Level", 5);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(engine->log().HasError(file.string()));
    // Given back before the test ends, since the engine and the folder are cleaned up after this
    // line.
    fs::permissions(dir, fs::perms::owner_all);
}

TEST_F(PrefsTest, AnInMemoryStoreNeverTouchesTheDisk) {
    Start("");
    PlayerPrefs::SetInt("Level", 2);
    engine->Step();
    // The frame clears the pending change although there is no file to write, and an explicit save
    // counts as a success. Otherwise such a store would report a failure each frame.
    EXPECT_FALSE(prefs().dirty());
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace engine
