// Plain stick patterns over every course of the first ten levels: the player may never stand still for
// more than 3 s while the stick is held. Standing at the tip of an unfinished bridge with no snow left
// is the one stop the game itself makes (it tells the player to go back for snow); there the driver
// does what it is told, pulls back, and must get moving again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Clock.h"
#include "engine/input/Joystick.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/Physics.h"
#include "game/GameManager.h"
#include "racers/PlayerController.h"
#include "racers/SnowAtTip.h"
#include "support/GameFixture.h"
#include "support/RaceFixture.h"

namespace snowbridge::testing {
namespace {

constexpr float kStuckSeconds = 3.f;
constexpr float kRaceSeconds = 150.f;
// Moving less than this counts as standing in place.
constexpr float kMoved = 0.25f;

struct Pattern {
    const char* name;
    // The stick at `t` seconds since the start of the race.
    std::function<engine::Vec2(float t)> stick;
};

const Pattern kPatterns[] = {
    {"straight",
     [](float) {
         return engine::Vec2{0.f, 1.f};
     }},
    {"zigzag",
     [](float t) {
         return std::fmod(t, 2.f) < 1.f ? engine::Vec2{0.7f, 0.7f} : engine::Vec2{-0.7f, 0.7f};
     }},
    // Out to the edge first, then up along it, leaning on it.
    {"hug left",
     [](float t) {
         return t < 1.5f ? engine::Vec2{-1.f, 0.1f} : engine::Vec2{-0.3f, 0.95f};
     }},
    {"hug right",
     [](float t) {
         return t < 1.5f ? engine::Vec2{1.f, 0.1f} : engine::Vec2{0.3f, 0.95f};
     }},
};

// Each level on its own seed, so the generated levels draw different courses.
class StuckTest : public GameTest, public ::testing::WithParamInterface<int> {
  protected:
    StuckTest() : GameTest(static_cast<std::uint64_t>(GetParam()) + 1) {}
};

TEST_P(StuckTest, HeldStickNeverPinsThePlayer) {
    const int level = GetParam();
    for (const Pattern& pattern : kPatterns) {
        SCOPED_TRACE(pattern.name);
        StartLevel(level);
        PressStart(engine);
        engine.Step();
        ASSERT_TRUE(GameManager::ins->isGamePlaying) << "the race did not start";
        PlayerController& player = *GameManager::ins->player;
        engine::Joystick& stick = *player.joystick;
        const engine::Vec2 finger{270.f, 300.f};
        engine.input().MouseDown(finger);

        engine::Vec3 anchor = player.transform().position();
        float still = 0.f;
        float atTip = 0.f;    // Seconds stopped at a bridge tip with no snow.
        float backFor = 0.f;  // Seconds left of pulling back for snow.
        float t = 0.f;
        int backs = 0;
        // Counted in game time: while an advertisement is up the race stands still for everyone.
        for (; t < kRaceSeconds && GameManager::ins->isGamePlaying && !player._isEndGame;
             t += engine::Time::deltaTime()) {
            if (backFor <= 0.f && atTip > 0.5f) {
                backFor = 2.f;
                ++backs;
            }
            stick.SetInput(backFor > 0.f ? engine::Vec2{0.f, -1.f} : pattern.stick(t));
            engine.Step();
            const float dt = engine::Time::deltaTime();
            backFor -= dt;
            const engine::Vec3 p = player.transform().position();
            // Knocked over is two seconds down, by the rules.
            if (glm::distance(p, anchor) > kMoved || player._stage == CharacterStage::Die) {
                anchor = p;
                still = 0.f;
                atTip = 0.f;
            } else if (backFor <= 0.f && OutOfSnowAtBridgeTip(player)) {
                // The game's own stop; pulling back from it must get the player moving.
                atTip += dt;
            } else {
                still += dt;
            }
            if (still > kStuckSeconds) {
                std::ostringstream where;
                where << "level " << level << ", pattern " << pattern.name << ": pinned at (" << p.x << ", "
                      << p.y << ", " << p.z << ") from " << (t - still) << " s, stage " << player.curStage
                      << (player._isInBridge ? ", on a bridge" : ", off bridges") << ", snow "
                      << player.GetSnowSize() << ", walls " << player._onU << player._onD << player._onL
                      << player._onR << ", state " << static_cast<int>(player._stage)
                      << (player.isBlockControl ? ", carried by a ride" : "");
                for (const auto& c : engine::Physics::OverlapSphere(p + engine::Vec3{0.f, 0.8f, 0.f}, 1.f,
                                                                    engine::Layers::kAllLayers, true))
                    if (c) where << "; touching " << c->gameObject().name();
                FAIL() << where.str();
            }
        }
        engine.input().MouseUp(finger);
        stick.ClearInput();
        std::printf("level %d %-9s: %5.1f s, stage %d%s, %d times back for snow\n", level, pattern.name, t,
                    player.curStage, player._isEndGame ? ", finished" : "", backs);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, StuckTest, ::testing::Range(0, 10));

}  // namespace
}  // namespace snowbridge::testing
