// The screens' decorations (lips, shadows, coins, titles, the breathing start button) stay out of
// the way of the presses they dress up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "support/GameFixture.h"
#include "ui/CanvasManager.h"
#include "ui/panelInGame.h"

namespace snowbridge::testing {
namespace {

using ScreensLookTest = GameTest;

engine::Selectable* ControlNamed(engine::GameObject& panel, const std::string& name) {
    for (engine::Selectable* s : panel.GetComponentsInChildren<engine::Selectable>(true))
        if (s->name() == name) return s;
    return nullptr;
}

// Presses in the middle, near each corner and on the darker lip along the bottom all reach `name`.
void ExpectPressableAllOver(engine::GameObject& panel, const std::string& name) {
    engine::Selectable* control = ControlNamed(panel, name);
    ASSERT_NE(control, nullptr) << name;
    const engine::UiRect r = control->GetComponent<engine::RectTransform>()->screenRect();
    const engine::Vec2 c = r.center(), half = r.size() * 0.5f;
    const std::vector<engine::Vec2> points{c,
                                           c + half * engine::Vec2{-0.6f, -0.6f},
                                           c + half * engine::Vec2{0.6f, -0.6f},
                                           c + half * engine::Vec2{-0.6f, 0.6f},
                                           c + half * engine::Vec2{0.6f, 0.6f},
                                           {c.x, r.min.y + 2.f}};
    for (const engine::Vec2 p : points)
        EXPECT_EQ(engine::UiInput::Raycast(p), control) << name << " at " << p.x << ", " << p.y;
}

TEST_F(ScreensLookTest, EveryControlTakesPressesAllOverItsFace) {
    const DeveloperRun developer;  // The level strip shows only to developers.
    StartLevel(0);
    engine.Step();
    engine::GameObject& home = *CanvasManager::ins->panelHome;
    for (const char* name :
         {"BtnSetting", "BtnStart", "BtnShop", "PreLv", "NextLv", "ResetLv", "TxtPlayerName"})
        ExpectPressableAllOver(home, name);

    GameManager::ins->StartGame();
    engine.Step();
    ExpectPressableAllOver(CanvasManager::ins->panelIngame->gameObject(), "BtnHome");
    // The level title and its backing catch nothing, so a press there goes to the course.
    const engine::Text& title = *CanvasManager::ins->panelIngame->txtLevel;
    EXPECT_FALSE(
        engine::UiInput::IsOverUi(title.GetComponent<engine::RectTransform>()->screenRect().center()));
}

TEST_F(ScreensLookTest, TheStartButtonBreathesInGameTimeAboutItsCentre) {
    StartLevel(0);
    engine::Selectable* start = ControlNamed(*CanvasManager::ins->panelHome, "BtnStart");
    ASSERT_NE(start, nullptr);
    const auto* rect = start->GetComponent<engine::RectTransform>();
    const auto* label = start->gameObject().GetComponentInChildren<engine::Text>();
    const engine::Vec2 centre = rect->screenRect().center();
    float smallest = 1e9f, biggest = 0.f;
    // Two swings of 0.7 s each.
    for (int i = 0; i < 90; ++i) {
        engine.Step();
        const engine::UiRect r = rect->screenRect();
        smallest = std::min(smallest, r.size().x);
        biggest = std::max(biggest, r.size().x);
        EXPECT_NEAR(r.center().x, centre.x, 0.01f);
        EXPECT_NEAR(r.center().y, centre.y, 0.01f);
        // The label grows with the button.
        EXPECT_NEAR(label->fontSize / rect->sizeDelta.y, 0.5f, 1e-4f);
    }
    EXPECT_GT(biggest / smallest, 1.04f);
    EXPECT_LT(biggest / smallest, 1.08f);

    engine.clock().timeScale = 0.f;
    const float held = rect->sizeDelta.x;
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, held);
}

}  // namespace
}  // namespace snowbridge::testing
