#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "engine/input/Joystick.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "support/GameFixture.h"
#include "view/JoystickView.h"

namespace snowbridge::testing {
namespace {

class JoystickViewTest : public GameTest {
  protected:
    void SetUp() override {
        StartLevel(0);
        view_ = engine::FindObjectOfType<JoystickView>();
        stick_ = engine::FindObjectOfType<engine::Joystick>();
        ASSERT_NE(view_, nullptr);
        ASSERT_NE(stick_, nullptr);
        ASSERT_EQ(view_->joystick.get(), stick_);
    }
    JoystickView& View() { return *view_; }
    engine::Joystick& Stick() { return *stick_; }
    static engine::UiRect ScreenRect(const engine::Ref<engine::RectTransform>& rect) {
        return rect->screenRect();
    }

  private:
    JoystickView* view_ = nullptr;
    engine::Joystick* stick_ = nullptr;
};

void ExpectNear(engine::Vec2 actual, engine::Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST_F(JoystickViewTest, AHeldFingerShowsTheBaseWhereItWentDownAndTheKnobWhereItPoints) {
    GameManager::ins->StartGame();
    engine.Step();
    EXPECT_FALSE(View().showing());

    const engine::Vec2 down{200.f, 300.f};
    engine.input().MouseDown(down);
    engine.Step();
    ASSERT_TRUE(View().showing());
    // On a canvas at half scale, but placed and sized in the stick's own screen pixels.
    const engine::UiRect base = ScreenRect(View().base);
    ExpectNear(base.center(), down, "base");
    EXPECT_NEAR(base.size().x, 2.f * Stick().radius, 0.01f);
    ExpectNear(ScreenRect(View().knob).center(), down, "knob at rest");

    struct Drag {
        engine::Vec2 to;
        engine::Vec2 knob;
    };
    const float r = Stick().radius;
    const Drag drags[] = {
        {{230.f, 340.f}, {230.f, 340.f}},                // Inside the rim the knob is under the finger.
        {{200.f + 3.f * r, 300.f}, {200.f + r, 300.f}},  // Beyond it, held on the rim.
        {{200.f, 300.f - 2.f * r}, {200.f, 300.f - r}},
    };
    for (const Drag& d : drags) {
        engine.input().MouseMove(d.to);
        engine.Step();
        ExpectNear(ScreenRect(View().knob).center(), d.knob, "knob");
        ExpectNear(ScreenRect(View().base).center(), down, "base stays");
    }

    engine.input().MouseUp({200.f, 100.f});
    engine.Step();
    EXPECT_FALSE(View().showing());

    // A new press puts the base at the new place.
    engine.input().MouseDown({400.f, 500.f});
    engine.Step();
    ASSERT_TRUE(View().showing());
    ExpectNear(ScreenRect(View().base).center(), {400.f, 500.f}, "second base");
}

TEST_F(JoystickViewTest, NothingShowsWhileABotFeedsTheStick) {
    GameManager::ins->StartGame();
    // As the scripts do: the stick is fed and a finger rests on the screen.
    Stick().SetInput({1.f, 0.f});
    engine.input().MouseDown({270.f, 300.f});
    engine.RunFrames(3);
    EXPECT_TRUE(Stick().isHeld());
    EXPECT_FALSE(View().showing());
    // Once the bot lets go, the finger that is still down holds the stick and it shows.
    Stick().ClearInput();
    engine.Step();
    EXPECT_TRUE(View().showing());
}

TEST_F(JoystickViewTest, NothingShowsOutsideARace) {
    // A tap on the home screen, where no race runs yet.
    engine.input().MouseDown({270.f, 700.f});
    engine.RunFrames(2);
    EXPECT_TRUE(Stick().isHeld());
    EXPECT_FALSE(View().showing());
    GameManager::ins->StartGame();
    engine.Step();
    EXPECT_TRUE(View().showing());
    // The race ends under the finger.
    GameManager::ins->isGamePlaying = false;
    engine.Step();
    EXPECT_FALSE(View().showing());
}

}  // namespace
}  // namespace snowbridge::testing
