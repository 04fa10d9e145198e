/*
 * Feeds pointer events to the engine, steps it a frame at a time and checks the direction a
 * Joystick reports. Events wait until the next engine.Step(), so a test pushes them, steps, then
 * reads the stick. The press sets the centre, later moves steer by their offset from it, and the
 * release brings the direction back to zero. A vector fed by code overrides the pointer, and a
 * component updated before the stick must still read the current frame's direction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Joystick.h"
#include "engine/input/PointerInput.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class JoystickTest : public testing::EngineTest {
  protected:
    JoystickTest() {
        stick.radius = 100.f;
        engine.Step();
    }
    PointerInput& input() { return engine.input(); }
    // Built after the base fixture and before the constructor body, so the body can already set
    // the radius.
    Joystick& stick = scene().CreateGameObject("Stick").AddComponent<Joystick>();
};

TEST_F(JoystickTest, CentresWherePointerGoesDownAndReportsTheOffsetOverTheRadius) {
    input().MouseDown({200, 300});
    engine.Step();
    EXPECT_EQ(stick.center(), Vec2(200, 300));
    EXPECT_EQ(stick.Direction(), Vec2(0.f));

    struct Case {
        Vec2 pointer;
        Vec2 expected;
    };
    const Case cases[] = {
        {{250, 300}, {0.5f, 0.f}},   // Half way right.
        {{200, 240}, {0.f, -0.6f}},  // Down is negative (y grows upwards on the screen).
        {{200, 500}, {0.f, 1.f}},    // Beyond the radius: clamped.
        {{500, 700}, {0.6f, 0.8f}},  // Clamped to the unit circle, direction kept.
        {{130, 300}, {-0.7f, 0.f}},
    };
    for (const Case& c : cases) {
        // The pointer stays down between cases, so each offset is taken from (200, 300). For (500,
        // 700) it is (300, 400), five radii long, and is cut to (0.6, 0.8).
        input().MouseMove(c.pointer);
        engine.Step();
        EXPECT_NEAR(stick.Horizontal(), c.expected.x, 1e-5f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(stick.Vertical(), c.expected.y, 1e-5f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_TRUE(stick.isHeld());
    }
}

TEST_F(JoystickTest, APressThatMovesWithinItsFirstFrameStillSteersFromWhereItWentDown) {
    // Fast fingers (and synthetic input) can go down and move before the frame sees them.
    input().MouseDown({200, 300});
    input().MouseMove({200, 400});
    engine.Step();
    EXPECT_EQ(stick.center(), Vec2(200, 300));
    EXPECT_NEAR(stick.Vertical(), 1.f, 1e-5f);
}

TEST_F(JoystickTest, ReadsZeroOnceThePointerLiftsAndRecentresOnTheNextPress) {
    input().TouchDown(0, {100, 100});
    input().TouchMove(0, {180, 100});
    engine.Step();
    input().TouchMove(0, {180, 160});
    engine.Step();
    EXPECT_GT(glm::length(stick.Direction()), 0.f);

    // The release point is still off centre, so the zero must come from the lift and not from the
    // offset.
    input().TouchUp(0, {180, 160});
    engine.Step();
    EXPECT_EQ(stick.Direction(), Vec2(0.f));
    EXPECT_FALSE(stick.isHeld());

    input().TouchDown(1, {400, 400});
    engine.Step();
    EXPECT_EQ(stick.center(), Vec2(400, 400));
    EXPECT_EQ(stick.Direction(), Vec2(0.f));
}

TEST_F(JoystickTest, AFedVectorTakesPrecedenceUntilCleared) {
    stick.SetInput({3.f, 4.f});
    engine.Step();
    EXPECT_TRUE(stick.isHeld());
    EXPECT_NEAR(stick.Horizontal(), 0.6f, 1e-6f);
    EXPECT_NEAR(stick.Vertical(), 0.8f, 1e-6f);

    input().MouseDown({10, 10});
    engine.Step();
    input().MouseMove({10, 60});
    engine.Step();
    EXPECT_NEAR(stick.Horizontal(), 0.6f, 1e-6f) << "the fed vector wins over the pointer";

    // No frame is stepped before the next read. The pointer went from (10, 10) to (10, 60) under
    // the fed vector, so 50 / 100 gives 0.5 at once.
    stick.ClearInput();
    EXPECT_NEAR(stick.Vertical(), 0.5f, 1e-6f) << "the pointer takes over again";
    stick.SetInput({0.2f, -0.1f});
    EXPECT_EQ(stick.Direction(), Vec2(0.2f, -0.1f)) << "short vectors are kept as they are";
}

// Reads the stick in its own Update, which runs before the stick's (it was made first).
class EarlyReader : public Component {
  public:
    Ref<Joystick> stick;
    std::vector<Vec2> seen;
    // Needs the stick reference set before the first step.
    void Update() override { seen.push_back(stick->Direction()); }
};

TEST(JoystickOrderTest, AReaderUpdatedBeforeTheStickSeesThisFramesPointer) {
    Engine engine{testing::QuietConfig()};
    Scene& scene = engine.scenes().activeScene();
    auto& reader = scene.CreateGameObject("Reader").AddComponent<EarlyReader>();
    auto& stick = scene.CreateGameObject("Stick").AddComponent<Joystick>();
    stick.radius = 50.f;
    reader.stick = stick;
    engine.Step();
    engine.input().MouseDown({0, 0});
    engine.input().MouseMove({25, 0});
    engine.Step();
    EXPECT_EQ(stick.center(), Vec2(0, 0)) << "centred where the pointer went down";
    engine.input().MouseMove({50, 0});
    engine.Step();
    engine.input().MouseUp({50, 0});
    engine.Step();
    // One entry per step: before the press, 25 / 50, 50 / 50, then the release. A direction worked
    // out in the stick's own Update would show up here one frame late.
    EXPECT_EQ(reader.seen, (std::vector<Vec2>{{0, 0}, {0.5f, 0}, {1.f, 0}, {0, 0}}));
}

TEST_F(JoystickTest, ADisabledStickIgnoresThePointer) {
    stick.setEnabled(false);
    input().MouseDown({0, 0});
    engine.Step();
    input().MouseMove({80, 0});
    engine.Step();
    EXPECT_EQ(stick.Direction(), Vec2(0.f));
    EXPECT_FALSE(stick.isHeld());
}

}  // namespace
}  // namespace engine
