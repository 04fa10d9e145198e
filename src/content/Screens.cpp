/*
 * Builds the game scene's canvas tree in code and wires it up. BuildScreens makes the main canvas,
 * has the helpers add the home screen, the race header and the gold payoff to it, adds the end
 * panel itself, and then builds the stick's separate canvas. Each helper creates a panel, adds the
 * component that runs it, fills that component's fields with the widgets it needs, and registers
 * the panel with the shared CanvasManager where one is to be switched. Callbacks and the returned
 * Screens hold engine::Ref handles rather than raw pointers, so code that runs later can find a
 * target gone and do nothing.
 */
#include "content/Screens.h"

#include <memory>
#include <string>

#include "audio/MusicCue.h"
#include "content/HintScreens.h"
#include "content/Music.h"
#include "content/UiColors.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "ui/CanvasManager.h"
#include "ui/GoldPayoff.h"
#include "ui/PanelEndGame.h"
#include "ui/Panel_Home.h"
#include "ui/UiWidgets.h"
#include "ui/panelInGame.h"
#include "view/CameraBandFit.h"
#include "view/CanvasAutoScale.h"
#include "view/JoystickView.h"

namespace snowbridge::content {

namespace {

using engine::Vec2;
using engine::Vec4;
using namespace ui_colors;

// The start button breathes, a little bigger and back, so the eye finds it.
constexpr float kPulseScale = 1.06f;
constexpr float kPulseSeconds = 0.7f;

// Tweens one number between 1 and 1.06 for ever and derives the button's size and its label's font
// from it. Both are computed from the values captured at the start, not from the current ones, so
// the growth can't pile up over the loops: a 600 by 190 button peaks at 636 by 201.4 and returns
// exactly. The button needs a Text among its children, and its final size and font must be set
// before this call, since later changes are overwritten.
void Pulse(engine::Button& button) {
    auto* rect = button.GetComponent<engine::RectTransform>();
    auto* label = button.gameObject().GetComponentInChildren<engine::Text>();
    const Vec2 size = rect->sizeDelta;
    const float font = label->fontSize;
    engine::Ref<engine::RectTransform> rectRef(*rect);
    engine::Ref<engine::Text> labelRef(*label);
    // The getter and the setter are separate closures that outlive this function, so the current
    // scale lives in a shared allocation that both keep alive.
    auto scale = std::make_shared<float>(1.f);
    engine::Tweens::To(
        button.gameObject(), [scale] { return *scale; },
        [scale, rectRef, labelRef, size, font](float s) {
            *scale = s;
            // The Refs are resolved on every step, so the tween skips a rect or a label that has
            // been destroyed in the meantime.
            if (engine::RectTransform* r = rectRef.get()) r->sizeDelta = size * s;
            if (engine::Text* t = labelRef.get()) t->fontSize = font * s;
        },
        kPulseScale, kPulseSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// The gold balance: a dark pill with a coin at its left end; returns the number's label.
engine::Text& GoldCounter(engine::GameObject& home) {
    // With anchor and pivot both at the top right, the offset places the pill's own corner: 40
    // units in from the right edge and 115 down. BuildGoldPayoff relies on the structure made
    // here. It reaches the pill as the parent of the returned label and looks up the child named
    // "Coin", so keep both when rearranging this.
    engine::GameObject& gold = widgets::Element(home, "Gold", {1.f, 1.f}, {330.f, 100.f}, {-40.f, -115.f});
    gold.GetComponent<engine::RectTransform>()->pivot = {1.f, 1.f};
    auto& back = gold.AddComponent<engine::Image>();
    back.sprite = "pill";
    back.color = kDim;
    back.raycastTarget = false;
    widgets::Picture(gold, "CoinRim", {0.f, 0.5f}, {84.f, 84.f}, {50.f, 0.f}, "circle", kCoinRim);
    widgets::Picture(gold, "Coin", {0.f, 0.5f}, {64.f, 64.f}, {50.f, 2.f}, "circle", kCoin);
    widgets::Picture(gold, "CoinMark", {0.f, 0.5f}, {34.f, 34.f}, {50.f, 2.f}, "ring", kCoinRim);
    engine::Text& text = widgets::Label(gold, "TxtGold", {0.f, 0.5f}, {220.f, 90.f}, {205.f, 0.f}, "", 58.f);
    text.color = kGoldText;
    return text;
}

using widgets::Bind;

// Creates the home panel and binds its buttons to Panel_Home. Unlike the race header, the panel is
// left active at the end, so it is the screen that shows after the build.
void BuildHome(engine::GameObject& canvas, CanvasManager& canvasManager) {
    engine::GameObject& home = widgets::Panel(canvas, "PanelHome");
    auto& homePanel = home.AddComponent<Panel_Home>();
    home.AddComponent<MusicCue>().clip = Music::Shared().home;
    engine::Ref<Panel_Home> homeRef(homePanel);

    Bind(widgets::CircleButton(home, "BtnSetting", {0.f, 1.f}, 130.f, {105.f, -165.f}, "", kViolet,
                               "home_settings"),
         homePanel, &Panel_Home::BtnSetting);
    homePanel.txtGold = GoldCounter(home);
    homePanel.txtLevel =
        widgets::Title(home, "TxtLevel", {0.5f, 1.f}, {900.f, 180.f}, {0.f, -380.f}, "", 130.f);
    widgets::DropShadow(home, "TxtPlayerNameShadow", {0.5f, 1.f}, {520.f, 100.f}, {0.f, -540.f});
    auto& nameField = widgets::Field(home, "TxtPlayerName", {0.5f, 1.f}, {520.f, 100.f}, {0.f, -540.f});
    // The listener belongs to the text field but calls the panel, so it goes through a Ref and
    // does nothing once the panel is gone.
    nameField.onValueChanged.AddListener([homeRef](const std::string&) {
        if (Panel_Home* p = homeRef.get()) p->OnChangeText();
    });
    homePanel.txtPlayerName = nameField;

    // The shadow is a separate element with the button's size and position, made first so the
    // button lies over it. Move or resize the two together. Pulse changes only the button, so the
    // shadow stays still.
    widgets::DropShadow(home, "BtnStartShadow", {0.5f, 0.f}, {600.f, 190.f}, {0.f, 360.f});
    auto& start = widgets::Button(home, "BtnStart", {0.5f, 0.f}, {600.f, 190.f}, {0.f, 360.f}, "", kGreen,
                                  "home_start");
    Bind(start, homePanel, &Panel_Home::BtnStart);
    Pulse(start);
    auto& addSize = widgets::Button(home, "BtnAddSize", {0.5f, 0.f}, {480.f, 130.f}, {0.f, 600.f}, "", kBlue,
                                    "home_bigger_ball");
    Bind(addSize, homePanel, &Panel_Home::BtnAddSize);
    homePanel.btnAddSize = addSize.gameObject();
    auto& shop =
        widgets::Button(home, "BtnShop", {1.f, 0.f}, {190.f, 150.f}, {-130.f, 640.f}, "", kOrange, "shop");
    // This button is only 190 units wide, so its label gets a font size of its own.
    shop.gameObject().GetComponentInChildren<engine::Text>()->fontSize = 60.f;
    Bind(shop, homePanel, &Panel_Home::BtnShop);

    // The level buttons are a developer strip: small and faint in the bottom corner.
    engine::GameObject& strip = widgets::Element(home, "DevStrip", {0.f, 0.f}, {270.f, 64.f}, {30.f, 30.f});
    // With the pivot at the bottom left, the strip's corner sits 30 units in from both edges. Its
    // three 80-unit buttons are centred at 40, 135 and 230, which leaves gaps of 15 and ends
    // exactly at the strip's width of 270.
    strip.GetComponent<engine::RectTransform>()->pivot = {0.f, 0.f};
    Bind(
        widgets::Button(strip, "PreLv", {0.f, 0.5f}, {80.f, 64.f}, {40.f, 0.f}, "", kFaint, "dev_prev_level"),
        homePanel, &Panel_Home::PreLv);
    Bind(widgets::Button(strip, "NextLv", {0.f, 0.5f}, {80.f, 64.f}, {135.f, 0.f}, "", kFaint,
                         "dev_next_level"),
         homePanel, &Panel_Home::NextLv);
    Bind(widgets::Button(strip, "ResetLv", {0.f, 0.5f}, {80.f, 64.f}, {230.f, 0.f}, "", kFaint,
                         "dev_reset_level"),
         homePanel, &Panel_Home::ResetLv);
    canvasManager.panelHome = home;
}

// Creates the header shown during a race, with its own music cue, the teaching hints and the
// progress bar. The panel is switched off only after everything has been added, and it stays
// hidden until something activates it.
void BuildHeader(engine::GameObject& canvas, CanvasManager& canvasManager) {
    engine::GameObject& header = widgets::Panel(canvas, "PanelInGame");
    auto& headerPanel = header.AddComponent<panelInGame>();
    header.AddComponent<MusicCue>().clip = Music::Shared().race;
    header.AddComponent<CameraBandFit>();
    engine::GameObject& shade = widgets::Element(header, "Shade", {0.5f, 1.f}, {1080.f, 320.f});
    // Pivoted at its top edge, the shade hangs 320 units down from the top of the screen.
    shade.GetComponent<engine::RectTransform>()->pivot = {0.5f, 1.f};
    auto& shadeImage = shade.AddComponent<engine::Image>();
    shadeImage.sprite = "fade";
    shadeImage.color = {0.04f, 0.08f, 0.22f, 0.3f};
    // The shade is decoration over a wide area, so it must not catch presses.
    shadeImage.raycastTarget = false;
    // Darker than the other pills: the title sits over the white of the far course.
    widgets::Picture(header, "LevelBack", {0.5f, 1.f}, {380.f, 110.f}, {0.f, -110.f}, "pill",
                     {0.06f, 0.1f, 0.24f, 0.75f});
    headerPanel.txtLevel =
        widgets::Title(header, "TxtLevel", {0.5f, 1.f}, {600.f, 110.f}, {0.f, -110.f}, "", 76.f);
    Bind(widgets::Button(header, "BtnHome", {0.f, 1.f}, {170.f, 110.f}, {125.f, -110.f}, "", kDim,
                         "ingame_home"),
         headerPanel, &panelInGame::OnBtnHome);
    BuildTeachHints(header);
    BuildProgressBar(header);
    header.SetActive(false);
    canvasManager.panelIngame = headerPanel;
}

// The finish's gold: a counter under the header, clear of the race-progress track, and the "+N" that
// flies to it, shown by GoldPayoff.
void BuildGoldPayoff(engine::GameObject& canvas) {
    // The panel itself stays active, and only the counter and the flyer are switched off, so the
    // GoldPayoff component on the panel remains enabled while nothing is visible.
    engine::GameObject& panel = widgets::Panel(canvas, "GoldPayoff");
    auto& payoff = panel.AddComponent<GoldPayoff>();
    engine::Text& gold = GoldCounter(panel);
    engine::GameObject& pill = gold.transform().parent()->gameObject();
    // Moves the reused counter from its home position, 115 units below the top, down to 340.
    pill.GetComponent<engine::RectTransform>()->anchoredPosition = {-40.f, -340.f};
    payoff.counter = pill;
    payoff.coin = *pill.transform().Find("Coin")->gameObject().GetComponent<engine::RectTransform>();
    payoff.txtGold = gold;
    // Records the font size at rest, as flyerFont does below, so a size changed during the show
    // can be brought back to it.
    payoff.counterFont = gold.fontSize;
    payoff.counter->SetActive(false);
    // The "+N" moves as a whole, its shadows with it.
    engine::GameObject& flyer = widgets::Element(panel, "Plus", {0.5f, 0.5f}, {700.f, 220.f}, {0.f, 80.f});
    engine::Text& plus =
        widgets::Title(flyer, "TxtPlus", {0.5f, 0.5f}, {700.f, 220.f}, {0.f, 0.f}, "", 120.f);
    plus.color = kGoldText;
    payoff.txtFlyer = plus;
    payoff.flyer = *flyer.GetComponent<engine::RectTransform>();
    // Must match the position the flyer was created with above; the two values are written
    // separately.
    payoff.flyFrom = {0.f, 80.f};
    payoff.flyerFont = plus.fontSize;
    flyer.SetActive(false);
}

}  // namespace

// Puts the view on the canvas and the visible parts under a child, "Stick". Hiding the child
// therefore leaves the view active and able to show it again. The base and the knob are siblings
// anchored at the bottom left corner, so each can be placed on its own by an offset from that
// corner.
JoystickView& BuildJoystickView(engine::Scene& scene, engine::Joystick& joystick) {
    engine::GameObject& canvas = widgets::Canvas(scene, "JoystickCanvas", 50, false);
    auto& view = canvas.AddComponent<JoystickView>();
    view.joystick = joystick;
    view.canvas = *canvas.GetComponent<engine::Canvas>();
    engine::GameObject& stick = widgets::Panel(canvas, "Stick");
    // A faint disc inside a rim, and the knob over it, all semi-transparent so the course shows
    // through; a thin dark edge under each keeps them visible over the white snow.
    const Vec4 kEdge{0.04f, 0.1f, 0.28f, 0.16f};
    auto& base =
        widgets::Picture(stick, "Base", Vec2{0.f}, Vec2{200.f}, Vec2{0.f}, "circle", {1.f, 1.f, 1.f, 0.14f});
    auto& rimEdge =
        widgets::Picture(base.gameObject(), "RimEdge", Vec2{0.5f}, Vec2{0.f}, Vec2{0.f}, "ring", kEdge);
    // The negative inset makes the dark ring 4 units larger than the base on each side, 208
    // against 200, so its edge shows around the white rim.
    rimEdge.GetComponent<engine::RectTransform>()->Stretch(-4.f);
    auto& rim = widgets::Picture(base.gameObject(), "Rim", Vec2{0.5f}, Vec2{0.f}, Vec2{0.f}, "ring",
                                 {1.f, 1.f, 1.f, 0.7f});
    rim.GetComponent<engine::RectTransform>()->Stretch();
    auto& knob = widgets::Picture(stick, "Knob", Vec2{0.f}, Vec2{80.f}, Vec2{0.f}, "circle", kEdge);
    auto& cap = widgets::Picture(knob.gameObject(), "Cap", Vec2{0.5f}, Vec2{0.f}, Vec2{0.f}, "circle",
                                 {1.f, 1.f, 1.f, 0.85f});
    // The cap is inset by 4 units, 72 inside the 80-unit knob, and the uncovered margin is the
    // knob's dark edge.
    cap.GetComponent<engine::RectTransform>()->Stretch(4.f);
    view.stick = stick;
    view.base = *base.GetComponent<engine::RectTransform>();
    view.knob = *knob.GetComponent<engine::RectTransform>();
    stick.SetActive(false);
    return view;
}

// The CanvasManager is added before the panels because the helpers store their panels in it.
Screens BuildScreens(engine::Scene& scene, engine::Joystick& joystick) {
    // The canvas and its screens, laid out in 1080-wide reference units.
    engine::GameObject& canvas = widgets::Canvas(scene, "Canvas", 0, true);
    // Scaled by the height, so a wide window (a tablet, a desktop) keeps the screens from overlapping;
    // on screens taller than 2:1 the auto-scaler switches to the width, so the sides are never cut off.
    canvas.GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1.f;
    canvas.AddComponent<CanvasAutoScale>();
    auto& canvasManager = canvas.AddComponent<CanvasManager>();
    BuildHome(canvas, canvasManager);
    BuildHeader(canvas, canvasManager);
    BuildGoldPayoff(canvas);

    engine::GameObject& end = widgets::Panel(canvas, "PanelEndGame");
    auto& endPanel = end.AddComponent<PanelEndGame>();
    endPanel.txtTitle =
        widgets::Title(end, "TxtTitle", {0.5f, 0.5f}, {900.f, 160.f}, {0.f, 620.f}, "", 110.f);
    canvasManager.panelEndGame = endPanel;

    JoystickView& view = BuildJoystickView(scene, joystick);
    // The result holds Refs, not ownership: the objects belong to the scene.
    return Screens{engine::Ref<engine::GameObject>(canvas), engine::Ref<CanvasManager>(canvasManager),
                   engine::Ref<JoystickView>(view)};
}

}  // namespace snowbridge::content
