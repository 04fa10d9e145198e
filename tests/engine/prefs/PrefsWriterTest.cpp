// Saving off the frame: the frame that changed a value hands the file's text to a thread of its own and
// goes on while the disk is slow; only the newest waiting text is written; what came of each write
// reaches the game's thread; and whatever asks what the file holds (a save, a read of the file, the end)
// waits for the write under way, so nothing is lost.
// A browser page has no threads of its own: it always saves at the end of the frame.
#ifndef __EMSCRIPTEN__

#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsWriter.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A disk the test holds shut until it opens it; it keeps what was written.
struct SlowDisk {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    bool writing = false;
    std::vector<std::string> written;
    std::string failWith;

    std::string Write(const std::string& text) {
        std::unique_lock<std::mutex> lock(mutex);
        writing = true;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
        written.push_back(text);
        return text == "bad" ? failWith : std::string();
    }
    void WaitUntilWriting() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return writing; });
    }
    void Open() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
};

TEST(PrefsWriterTest, HandingOverNeverWaitsForTheDiskAndOnlyTheNewestWaitingTextIsWritten) {
    SlowDisk disk;
    PrefsWriter writer([&](const std::string& text) { return disk.Write(text); });
    writer.Post("first");
    disk.WaitUntilWriting();
    // The disk is still shut: these return at once (the test would hang otherwise).
    writer.Post("second");
    writer.Post("third");
    EXPECT_TRUE(writer.TakeResults().empty());
    disk.Open();
    writer.Drain();
    EXPECT_EQ(disk.written, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(writer.TakeResults(), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(writer.TakeResults().empty());
}

TEST(PrefsWriterTest, FailuresComeBackInOrderAndTheEndFinishesWhatWasHandedOver) {
    SlowDisk disk;
    disk.failWith = "no space left";
    disk.Open();
    std::optional<PrefsWriter> writer;
    writer.emplace([&](const std::string& text) { return disk.Write(text); });
    writer->Post("bad");
    writer->Drain();
    writer->Post("good");
    writer->Drain();
    EXPECT_EQ(writer->TakeResults(), (std::vector<std::string>{"no space left", ""}));
    writer->Post("last");
    writer.reset();
    EXPECT_EQ(disk.written.back(), "last");
}

class PrefsInBackgroundTest : public ::testing::Test {
  protected:
    Engine& Start(const fs::path& path) {
        EngineConfig cfg;
        cfg.echoLog = false;
        cfg.prefsPath = path.string();
        return engine.emplace(std::move(cfg));
    }
    static nlohmann::json Json(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return nlohmann::json::parse(std::string{std::istreambuf_iterator<char>(in), {}});
    }
    ::snowbridge::testing::TempFolder folder_{"sb_prefs_bg"};
    fs::path dir = folder_.path();
    std::optional<Engine> engine;
};

TEST_F(PrefsInBackgroundTest, AFramesChangeReachesTheFileAndReadersOfTheFileWaitForIt) {
    const fs::path file = dir / "prefs.json";
    Start(file);
    PrefsStore& prefs = engine->prefs();
    prefs.setWriteInBackground(true);
    std::vector<std::thread::id> toldOn;
    prefs.setOnWritten([&] { toldOn.push_back(std::this_thread::get_id()); });
    PlayerPrefs::SetInt("Level", 4);
    engine->Step();
    EXPECT_FALSE(prefs.dirty());
    EXPECT_EQ(prefs.StoredInt("Level", -1), 4) << "the read did not wait for the write under way";
    PlayerPrefs::SetInt("Level", 5);
    engine->Step();
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(Json(file)["ints"]["Level"], 5);
    ASSERT_EQ(toldOn.size(), 2u);
    for (const std::thread::id id : toldOn) EXPECT_EQ(id, std::this_thread::get_id());

    PlayerPrefs::SetInt("Level", 6);
    engine->Step();
    engine.reset();  // The end: what was handed over is on disk.
    EXPECT_EQ(Json(file)["ints"]["Level"], 6);
    EXPECT_FALSE(fs::exists(dir / ("prefs.json.tmp-" + std::to_string(::getpid()))));
}

TEST_F(PrefsInBackgroundTest, AFailedWriteIsLoggedLeavesTheStoreUnsavedAndIsTriedAgain) {
    const fs::path file = dir / "later" / "prefs.json";  // No such folder yet.
    Start(file);
    PrefsStore& prefs = engine->prefs();
    prefs.setWriteInBackground(true);
    PlayerPrefs::SetInt("Level", 4);
    engine->Step();
    prefs.setWriteInBackground(false);  // Waits for the write and takes what came of it.
    EXPECT_TRUE(engine->log().HasError(file.string()));
    EXPECT_TRUE(prefs.unsaved());

    fs::create_directories(dir / "later");
    prefs.setWriteInBackground(true);
    engine->Step();
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(prefs.unsaved());
    EXPECT_EQ(Json(file)["ints"]["Level"], 4);
}

}  // namespace
}  // namespace engine

#endif
