#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/FindObjects.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/GameManager.h"
#include "game/RaceRecord.h"
#include "i18n/GameLanguage.h"
#include "racers/AIPlayer.h"
#include "support/RaceFixture.h"
#include "ui/CanvasManager.h"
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

}  // namespace
}  // namespace snowbridge::testing
