/*
 * Builds the developers' cheat panel and the button that opens it, on top of screens that already
 * exist. BuildDeveloperTools has BuildCheatPanel lay out the panel, hides it, then adds a button
 * to the home panel's DevStrip. One TestManager sits on the panel and holds references to its
 * switches and fields, and the controls call its member functions. Screens must therefore have its
 * canvas and canvas manager set before this runs.
 */
#include "content/DevScreens.h"

#include <string>

#include "content/UiColors.h"
#include "devtools/DeveloperOnly.h"
#include "devtools/TestManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/CanvasManager.h"
#include "ui/UiWidgets.h"

namespace snowbridge::content {
namespace {

using engine::Vec2;
using engine::Vec4;
using namespace ui_colors;

using widgets::Bind;

// A labelled switch: a box that shows a tick while on.
engine::Toggle& Switch(engine::GameObject& parent, const std::string& name, const std::string& key, float y,
                       TestManager& panel, void (TestManager::*handler)()) {
    widgets::Label(parent, name + "Label", {0.5f, 1.f}, {520.f, 90.f}, {-150.f, y}, "", 50.f, key).color =
        kInk;
    engine::GameObject& box = widgets::Element(parent, name, {0.5f, 1.f}, {90.f, 90.f}, {300.f, y});
    auto& face = box.AddComponent<engine::Image>();
    face.sprite = "rounded";
    face.color = {0.8f, 0.85f, 0.93f, 1.f};
    auto& tick = widgets::Picture(box, "Tick", {0.5f, 0.5f}, {56.f, 56.f}, {0.f, 0.f}, "rounded", kGreen);
    auto& toggle = box.AddComponent<engine::Toggle>();
    toggle.graphic = tick;
    // Set without notifying, and before the listener is added, so that building the panel never
    // runs the handler.
    toggle.SetIsOnWithoutNotify(false);
    // The listener holds a Ref instead of a plain reference, so a change that comes after the
    // panel is gone does nothing.
    engine::Ref<TestManager> ref(panel);
    // The new state isn't passed on: the handler takes no argument, so it has to find the state by
    // itself, for which TestManager keeps the toggle.
    toggle.onValueChanged.AddListener([ref, handler](bool) {
        if (TestManager* t = ref.get()) (t->*handler)();
    });
    return toggle;
}

// A number field with the button that checks it.
engine::InputField& NumberRow(engine::GameObject& parent, const std::string& name, const std::string& key,
                              float y, TestManager& panel, void (TestManager::*handler)()) {
    widgets::Label(parent, name + "Label", {0.5f, 1.f}, {240.f, 90.f}, {-300.f, y}, "", 48.f, key).color =
        kInk;
    engine::InputField& field = widgets::Field(parent, name, {0.5f, 1.f}, {300.f, 90.f}, {-20.f, y});
    // The field itself triggers nothing here; the handler is bound to this button, so a typed
    // number waits for the press.
    auto& check = widgets::Button(parent, name + "Check", {0.5f, 1.f}, {220.f, 90.f}, {290.f, y}, "", kBlue,
                                  "cheat_check");
    check.GetComponent<engine::Image>()->sprite = "rounded";
    Bind(check, panel, handler);
    return field;
}

TestManager& BuildCheatPanel(engine::GameObject& canvas) {
    engine::GameObject& panel = widgets::Panel(canvas, "PanelTest");
    panel.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 0.55f};
    // Added before the rows, since each of them binds its handler to this component.
    auto& test = panel.AddComponent<TestManager>();
    engine::GameObject& box = widgets::Element(panel, "Box", {0.5f, 0.5f}, {960.f, 1300.f});
    auto& back = box.AddComponent<engine::Image>();
    back.color = kSheet;
    back.sprite = "rounded";
    widgets::Label(box, "Title", {0.5f, 1.f}, {800.f, 120.f}, {0.f, -100.f}, "", 76.f, "cheat_title").color =
        kInk;

    // Rows hang from the top edge of the box, hence the negative y values, while the two buttons
    // at the end are anchored to the bottom edge. A new row needs its own y, as nothing lays them
    // out automatically.
    test.toggleEnable =
        Switch(box, "ToggleEnable", "cheat_testing", -230.f, test, &TestManager::changeEnable);
    test.txtGold = NumberRow(box, "TxtGold", "cheat_gold", -360.f, test, &TestManager::AddGold);
    test.txtGem = NumberRow(box, "TxtGem", "cheat_gem", -480.f, test, &TestManager::AddGem);
    test.txtEnergy = NumberRow(box, "TxtEnergy", "cheat_energy", -600.f, test, &TestManager::AddEnergy);
    test.txtLevelOpen = NumberRow(box, "TxtLevelOpen", "cheat_level", -720.f, test, &TestManager::OpenLevel);
    test.toggleBlueBg =
        Switch(box, "ToggleBlueBg", "cheat_blue_bg", -850.f, test, &TestManager::BlueBgChange);
    test.toggleNerverDie =
        Switch(box, "ToggleNerverDie", "cheat_never_die", -970.f, test, &TestManager::NerverDieChange);

    auto& clear = widgets::Button(box, "BtnClearData", {0.5f, 0.f}, {360.f, 120.f}, {-200.f, 100.f}, "", kDim,
                                  "cheat_clear");
    clear.GetComponent<engine::Image>()->sprite = "rounded";
    Bind(clear, test, &TestManager::ClearGameData);
    auto& close =
        widgets::Button(box, "BtnClose", {0.5f, 0.f}, {360.f, 120.f}, {200.f, 100.f}, "", kBlue, "close");
    close.GetComponent<engine::Image>()->sprite = "rounded";
    Bind(close, test, &TestManager::Close);
    return test;
}

}  // namespace

void BuildDeveloperTools(const Screens& screens) {
    engine::GameObject* canvas = screens.canvas.get();
    CanvasManager* cm = screens.canvasManager.get();
    // Without a canvas or its manager nothing is built, and no error is raised.
    if (!canvas || !cm) return;
    TestManager& test = BuildCheatPanel(*canvas);
    // The panel starts hidden and waits for the Show bound to the strip's button below.
    test.gameObject().SetActive(false);

    engine::GameObject* home = cm->panelHome.get();
    engine::Transform* strip = home ? home->transform().Find("DevStrip") : nullptr;
    // With no home panel or no DevStrip the cheat panel still exists, but stays hidden with no
    // button to open it.
    if (!strip) return;
    engine::GameObject& stripObject = strip->gameObject();
    // Widened so that the cheat button at x 350 has room on the strip.
    if (auto* rect = stripObject.GetComponent<engine::RectTransform>()) rect->sizeDelta = {420.f, 64.f};
    auto& cheats = widgets::Button(stripObject, "BtnCheat", {0.f, 0.5f}, {130.f, 64.f}, {350.f, 0.f}, "",
                                   kFaint, "dev_cheats");
    Bind(cheats, test, &TestManager::Show);
    // Placed on the home panel and not on the strip, because the strip, its target, is switched
    // off just below.
    auto& only = home->AddComponent<DeveloperOnly>();
    only.targets.emplace_back(stripObject);
    stripObject.SetActive(false);
}

}  // namespace snowbridge::content
