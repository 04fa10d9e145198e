// The game's sounds are written on a thread of their own, each once, before anything plays them.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/SoundsAhead.h"

namespace snowbridge {
namespace {

#ifndef __EMSCRIPTEN__
TEST(SoundsAheadTest, EachClipIsWrittenOnceAwayFromTheThreadThatAsked) {
    const std::thread::id asking = std::this_thread::get_id();
    std::atomic<int> made{0};
    std::atomic<bool> onAsker{false};
    // Each clip's maker counts its calls and notes whether it ran on the asking thread. The
    // counters are atomic because another thread may run it.
    auto clip = [&](const char* name) {
        return engine::AudioClip::Make(name, 4, [&] {
            ++made;
            if (std::this_thread::get_id() == asking) onAsker = true;
            return std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f};
        });
    };
    const std::vector<engine::AudioClipPtr> clips = {clip("a"), clip("b"), nullptr, clip("c")};
    clips[1]->samples();  // Already played: not written again.
    ASSERT_EQ(made.load(), 1);
    // The early samples() call ran the maker on this thread and set the flag, so it must be
    // cleared before the real check.
    onAsker = false;
    { const app::SoundsAhead ahead(clips); }
    // One clip was made early and two are made ahead, 1 + 2 = 3; the null entry is passed over.
    // The count is read after the SoundsAhead object is gone.
    EXPECT_EQ(made.load(), 3);
    EXPECT_FALSE(onAsker.load()) << "a clip was written on the thread that asked";
    for (const auto& c : clips) {
        if (!c) continue;
        EXPECT_EQ(c->samples(), std::vector<float>(4, 0.5f)) << c->name();
    }
    EXPECT_EQ(made.load(), 3);
}
#endif

TEST(SoundsAheadTest, TheGameClipsAreTheMusicFirstThenEveryEffect) {
    std::vector<std::string> names;
    for (const engine::AudioClipPtr& c : app::SoundsAhead::GameClips()) {
        ASSERT_TRUE(c);
        names.push_back(c->name());
    }
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "music_home");
    EXPECT_EQ(names[1], "music_race");
    // Only the two music clips have a fixed place; the effects may follow in any order.
    const std::set<std::string> all(names.begin(), names.end());
    for (const char* effect : {"footstep", "hit", "hyu", "win"}) EXPECT_TRUE(all.count(effect)) << effect;
}

}  // namespace
}  // namespace snowbridge
