/*
 * Builds the storage notice in a fresh engine, once as a normal run and once as a guest, and
 * checks that its bar and text appear only for the guest.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "ui/StorageNotice.h"

namespace snowbridge {
namespace {

using SavingOff = engine::PrefsStore::SavingOff;

TEST(StorageNoticeTest, ShowsWhySavingIsOffAndNothingWhenItIsOn) {
    // mkdtemp writes the directory's real name over the X's, so this must be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/sb_notice_XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    struct Case {
        bool guest;
        const char* text;
    };
    const Case cases[] = {{false, ""}, {true, "Progress is not saved: Snowbridge is already running"}};
    for (const Case& c : cases) {
        engine::EngineConfig cfg;
        cfg.echoLog = false;
        cfg.prefsPath = std::string(name) + "/prefs.json";
        cfg.prefsGuest = c.guest;
        engine::Engine engine(std::move(cfg));
        StorageNotice& notice = StorageNotice::Build(engine.scenes().activeScene());
        engine.Step();
        EXPECT_EQ(notice.label->text, c.text);
        EXPECT_EQ(notice.bar->activeInHierarchy(), c.guest);
    }
    EXPECT_EQ(StorageNotice::TextFor(SavingOff::UnreadableFile),
              "Progress is not saved: the save file cannot be read");
    // Each engine ended with its turn of the loop, so none is still using the directory when it is
    // removed.
    std::filesystem::remove_all(name);
}

}  // namespace
}  // namespace snowbridge
