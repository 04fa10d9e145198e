#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FindObjects.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/GameManager.h"
#include "game/RaceRecord.h"
#include "i18n/GameLanguage.h"
#include "progress/DataManager.h"
#include "racers/AIPlayer.h"
#include "support/RaceFixture.h"
#include "ui/CanvasManager.h"
#include "ui/GoldPayoff.h"
#include "ui/PanelEndGame.h"

namespace snowbridge::testing {
namespace {

// Where a world point falls in the camera's picture: -1 to 1 across and up, the middle at 0.
engine::Vec2 InPicture(const engine::Camera& cam, engine::Vec3 world, float aspect) {
    const engine::Vec3 local = cam.transform().InverseTransformPoint(world);
    const float f = 1.f / std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    if (local.z <= cam.nearClip) return engine::Vec2{99.f};
    return {local.x / local.z * f / aspect, local.y / local.z * f};
}

// A race the player never joins (start pressed, the stick left alone), run until the end screen's
// camera has landed on the winner.
AIPlayer* RunToTheEndOfALoss(engine::Engine& engine, int level) {
    engine::PlayerPrefs::SetInt("Level", level);
    StartApp(engine);
    EXPECT_TRUE(RunUntilHome(engine));
    RaceRecord::Reset();
    PressStart(engine);
    for (int i = 0; i < 60 * 240 && RaceRecord::winnerId < 0; ++i) engine.Step();
    EXPECT_GT(RaceRecord::winnerId, 0) << "no computer racer finished";
    AIPlayer* winner = nullptr;
    for (AIPlayer* ai : engine::FindObjectsOfType<AIPlayer>())
        if (ai->idCharacter == RaceRecord::winnerId) winner = ai;
    // The flight lasts 1.5 s; the cheer starts as it lands.
    for (int i = 0; i < 200 && winner && winner->anim->GetInteger("stage") != 11; ++i) engine.Step();
    return winner;
}

class LossFramingTest : public ::testing::TestWithParam<int> {};

TEST_P(LossFramingTest, TheFlightEndsWithTheCheeringWinnerInTheMiddleOfThePicture) {
    engine::Engine engine(SeededConfig(3));
    AIPlayer* winner = RunToTheEndOfALoss(engine, GetParam());
    ASSERT_NE(winner, nullptr);
    ASSERT_EQ(winner->anim->GetInteger("stage"), 11);
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The narrowest picture the camera is fitted to (1:2) crops the sides most.
    const engine::Vec3 root = winner->transform().position();
    const engine::Vec2 chest = InPicture(*cam, root + engine::Vec3(0.f, 0.8f, 0.f), 0.5f);
    EXPECT_LT(std::abs(chest.x), 0.2f) << "winner off to the side: " << chest.x;
    EXPECT_LT(std::abs(chest.y), 0.2f) << "winner above or below the middle: " << chest.y;
    // Whole: feet and head inside the picture, and big enough to see the cheer.
    const engine::Vec2 feet = InPicture(*cam, root, 0.5f);
    const engine::Vec2 head = InPicture(*cam, root + engine::Vec3(0.f, 1.7f, 0.f), 0.5f);
    EXPECT_GT(feet.y, -0.9f);
    EXPECT_LT(head.y, 0.9f);
    EXPECT_GT(head.y - feet.y, 0.25f) << "winner too small to see";
    // Turned to the camera: the model faces back down the course, where the camera is.
    const engine::Vec3 facing = winner->anim->transform().forward();
    const engine::Vec3 toCamera = cam->transform().position() - root;
    EXPECT_GT(glm::dot(glm::normalize(engine::Vec3(facing.x, 0.f, facing.z)),
                       glm::normalize(engine::Vec3(toCamera.x, 0.f, toCamera.z))),
              0.9f);

    // The end screen names the winner in the player's language.
    const engine::Text* title = CanvasManager::ins->panelEndGame->txtTitle.get();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->gameObject().activeInHierarchy());
    std::string expected = GameLanguage::Get("end_winner");
    const std::string name = winner->txtName->text;
    ASSERT_FALSE(name.empty());
    expected.replace(expected.find("{name}"), 6, name);
    EXPECT_EQ(title->text, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, LossFramingTest, ::testing::Range(0, 10));

struct PayoffCase {
    int before;
    int gold;
    float seconds;
};

class GoldPayoffTest : public GameTest, public ::testing::WithParamInterface<PayoffCase> {};

// The "+N" pops over the ball and flies to the counter, which counts up and lands on the new balance
// exactly when the finish pays; it never shows more than the player gets.
TEST_P(GoldPayoffTest, TheCounterCountsUpToTheBalanceThePaymentLeaves) {
    const PayoffCase c = GetParam();
    StartLevel(0);
    DataManager* data = DataManager::Instance();
    ASSERT_NE(data, nullptr);
    data->playerData.coinCollected = c.before;
    GoldPayoff* payoff = engine::FindObjectOfType<GoldPayoff>();
    ASSERT_NE(payoff, nullptr);
    EXPECT_FALSE(payoff->counter->activeInHierarchy()) << "hidden until a finish pays";

    GoldPayoff::onPayoffComing.Invoke(c.gold, c.seconds);
    ASSERT_TRUE(payoff->counter->activeInHierarchy());
    ASSERT_TRUE(payoff->flyer->gameObject().activeInHierarchy());
    EXPECT_EQ(payoff->txtFlyer->text, "+" + std::to_string(c.gold));
    const long long paid = std::min<long long>(static_cast<long long>(c.before) + c.gold, INT32_MAX);
    auto distanceToCoin = [&] {
        return glm::length(payoff->flyer->rect().center() - payoff->coin->rect().center());
    };
    const float startDistance = distanceToCoin();
    EXPECT_GT(startDistance, 100.f);

    const int frames = static_cast<int>(std::lround(c.seconds * 60.f));
    int last = payoff->shown();
    EXPECT_EQ(last, c.before);
    float closest = startDistance;
    for (int i = 0; i < frames; ++i) {
        engine.Step();
        EXPECT_GE(payoff->shown(), last) << "frame " << i;
        EXPECT_LE(payoff->shown(), paid);
        EXPECT_EQ(payoff->txtGold->text, std::to_string(payoff->shown()));
        last = payoff->shown();
        if (payoff->flyer->gameObject().activeInHierarchy()) closest = std::min(closest, distanceToCoin());
    }
    EXPECT_LT(closest, 0.25f * startDistance) << "the +N never got to the counter";
    EXPECT_FALSE(payoff->flyer->gameObject().activeInHierarchy());
    // The finish pays now.
    data->playerData.AddGem(c.gold);
    engine.RunFrames(3);
    EXPECT_EQ(payoff->shown(), data->playerData.coinCollected);
    EXPECT_EQ(payoff->txtGold->text, std::to_string(data->playerData.coinCollected));
    EXPECT_FALSE(payoff->playing());
}

INSTANTIATE_TEST_SUITE_P(Payments, GoldPayoffTest,
                         ::testing::Values(PayoffCase{0, 400, 1.f}, PayoffCase{1250, 1000, 2.5f},
                                           PayoffCase{0, 0, 1.f}, PayoffCase{INT32_MAX - 300, 1000, 2.5f}));

// A real won finish tells the payoff what it will pay and when: the multiplier's gold, after the
// fireworks' wait.
TEST(GoldPayoffRaceTest, AWonFinishAnnouncesThePaymentItMakes) {
    std::vector<std::pair<int, float>> heard;
    const auto handle =
        GoldPayoff::onPayoffComing.Add([&heard](int gold, float s) { heard.emplace_back(gold, s); });
    const app::RaceSummary summary = PlayOneRace(0, 1, true);
    GoldPayoff::onPayoffComing.Remove(handle);
    ASSERT_EQ(summary.winner, 0);
    ASSERT_TRUE(summary.multiplier.has_value());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, *summary.multiplier * 100);
    EXPECT_EQ(heard[0].first, summary.goldAfter - summary.goldBefore);
    EXPECT_FLOAT_EQ(heard[0].second, *summary.multiplier == 10 ? 2.5f : 1.f);
}

}  // namespace
}  // namespace snowbridge::testing
