// The race-progress track: each racer's dot as far along as the racer is along the course.
#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "engine/input/Joystick.h"
#include "engine/input/PointerInput.h"
#include "game/GameManager.h"
#include "racers/CharacterBase.h"
#include "racers/PlayerController.h"
#include "support/GameFixture.h"
#include "support/RaceFixture.h"
#include "ui/RaceProgressBar.h"

namespace snowbridge::testing {
namespace {

// Progress is the distance from the start divided by the length of the course, held between 0 and
// 1. For z 45.5 on the course from -4.5 to 95.5 that is 50 / 100 = 0.5; z 140 would give 1.445 and
// is held at 1. With start equal to end there is nothing to divide by, and the answer is 0.
TEST(RaceProgress, FractionOfTheCourseClamped) {
    struct Case {
        float z, start, end, want;
    };
    const Case cases[] = {
        {-10.f, -4.5f, 95.5f, 0.f},  // behind the start line
        {-4.5f, -4.5f, 95.5f, 0.f}, {45.5f, -4.5f, 95.5f, 0.5f},
        {95.5f, -4.5f, 95.5f, 1.f}, {140.f, -4.5f, 95.5f, 1.f},  // on the end island's finish run
        {3.f, 5.f, 5.f, 0.f},                                    // a course of no length
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(RaceProgressBar::Progress(c.z, c.start, c.end), c.want) << "z " << c.z;
}

class RaceProgressBarTest : public GameTest {
  protected:
    RaceProgressBarTest() : GameTest(2) {}
};

TEST_F(RaceProgressBarTest, DotsFollowTheRacersOrderAlongTheCourse) {
    StartLevel(1);
    PressStart(engine);
    engine.Step();
    PlayerController& player = *GameManager::ins->player;
    engine.input().MouseDown({270.f, 400.f});
    player.joystick->SetInput({0.f, 1.f});
    // 720 steps, or 12 s at 60 steps a second, with the stick held forward so that the racers have
    // time to spread out.
    for (int i = 0; i < 60 * 12; ++i) engine.Step();

    const RaceProgressBar* bar = engine::FindObjectOfType<RaceProgressBar>();
    ASSERT_NE(bar, nullptr);
    const auto& dots = bar->dots();
    // Must stop the test on failure, since front() and back() below need a dot to exist.
    ASSERT_EQ(dots.size(), 4u) << "one dot a racer";
    int players = 0;
    for (const auto& d : dots) players += d.isPlayer ? 1 : 0;
    EXPECT_EQ(players, 1);
    EXPECT_TRUE(dots.back().isPlayer) << "the player's dot is drawn last, over the others";
    EXPECT_GT(dots.back().rect->sizeDelta.x, dots.front().rect->sizeDelta.x) << "the player's dot is marked";

    // Pairs of racers clearly apart along the course keep that order on the track.
    int ordered = 0;
    // Runs over ordered pairs, so each two racers come up both ways round and are compared once,
    // when a is the one ahead. Racers within 1 unit of each other are left out.
    for (const auto& a : dots)
        for (const auto& b : dots) {
            const float za = a.racer->transMove->transform().position().z;
            const float zb = b.racer->transMove->transform().position().z;
            if (za > zb + 1.f) {
                EXPECT_GT(a.rect->anchoredPosition.x, b.rect->anchoredPosition.x)
                    << "racer " << a.racer->idCharacter << " ahead of " << b.racer->idCharacter;
                ++ordered;
            }
        }
    // Without this the test would pass with no pair ever compared.
    EXPECT_GT(ordered, 0) << "the racers never spread out, so the order was not tested";
    player.joystick->ClearInput();
}

}  // namespace
}  // namespace snowbridge::testing
