#include "content/LoadingScene.h"

#include "content/GameContent.h"
#include "content/UiColors.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "i18n/AutoChangeFont.h"
#include "i18n/AutoChangeText.h"
#include "ui/CanvasManager.h"
#include "ui/Panel_Loading.h"
#include "ui/SwitchScene.h"
#include "ui/UiWidgets.h"

namespace snowbridge::content {

namespace {

using engine::Vec2;
using engine::Vec4;
using namespace ui_colors;

// Above the game scene's screens (0 to 60), under the scene switcher's fade (100).
constexpr int kLoadingOrder = 90;
constexpr int kNetworkOrder = 95;
constexpr int kFadeOrder = 100;

const Vec4 kNight{0.1f, 0.3f, 0.62f, 1.f};
const Vec4 kSkyTop{0.45f, 0.74f, 0.98f, 1.f};
const Vec4 kBarBack{0.04f, 0.12f, 0.3f, 0.45f};
const Vec4 kBarFill{1.f, 1.f, 1.f, 1.f};
const Vec4 kSnow{0.97f, 0.98f, 1.f, 1.f};
const Vec4 kSnowShade{0.78f, 0.86f, 0.96f, 1.f};

void BuildSwitcher(engine::Scene& scene) {
    engine::GameObject& fadeCanvas = widgets::Canvas(scene, "SwitchScene", kFadeOrder, false);
    engine::GameObject& overlay = widgets::Panel(fadeCanvas, "Overlay");
    overlay.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 1.f};
    auto& group = overlay.AddComponent<engine::CanvasGroup>();
    group.groupAlpha = 0.f;
    group.interactable = false;
    group.blocksRaycasts = false;
    fadeCanvas.AddComponent<SwitchScene>().canvas = group;
}

// A snowball resting on a drift, the game's picture while it loads.
void Snowball(engine::GameObject& screen) {
    widgets::Picture(screen, "Drift", {0.5f, 0.5f}, {760.f, 220.f}, {0.f, 60.f}, "circle", kSnowShade);
    widgets::Picture(screen, "BallShadow", {0.5f, 0.5f}, {330.f, 90.f}, {0.f, 120.f}, "circle",
                     {0.2f, 0.3f, 0.5f, 0.3f});
    widgets::Picture(screen, "Ball", {0.5f, 0.5f}, {300.f, 300.f}, {0.f, 260.f}, "circle", kSnow);
    widgets::Picture(screen, "BallGleam", {0.5f, 0.5f}, {70.f, 70.f}, {-70.f, 330.f}, "circle",
                     {1.f, 1.f, 1.f, 1.f});
}

engine::GameObject& BuildLoading(engine::Scene& scene) {
    engine::GameObject& canvas = widgets::Canvas(scene, "LoadingCanvas", kLoadingOrder, false);
    auto& loading = canvas.AddComponent<Panel_Loading>();
    engine::GameObject& screen = widgets::Panel(canvas, "PanelLoading");
    // The screen is opaque and catches presses, so nothing of the game scene loading behind it shows or
    // takes a finger.
    auto& back = screen.AddComponent<engine::Image>();
    back.color = kNight;
    auto& sky = widgets::Picture(screen, "Sky", Vec2{0.5f}, Vec2{0.f}, Vec2{0.f}, "gradient", kSkyTop);
    sky.GetComponent<engine::RectTransform>()->Stretch();
    Snowball(screen);
    // The game's name is the same in every language; the caption is written as it stands.
    widgets::Title(screen, "TxtTitle", {0.5f, 0.5f}, {1000.f, 200.f}, {0.f, 620.f}, "Snowbridge", 150.f)
        .gameObject()
        .AddComponent<AutoChangeFont>();

    widgets::Picture(screen, "BarBack", {0.5f, 0.f}, {760.f, 56.f}, {0.f, 420.f}, "pill", kBarBack);
    auto& fill =
        widgets::Picture(screen, "BarFill", {0.5f, 0.f}, {740.f, 40.f}, {0.f, 420.f}, "pill", kBarFill);
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillAmount = 0.f;
    loading.imgFill = fill;
    auto& caption = widgets::Label(screen, "TxtLoading", {0.5f, 0.f}, {760.f, 90.f}, {0.f, 530.f}, "", 64.f);
    caption.alignment = engine::TextAnchor::MiddleCenter;
    caption.gameObject().AddComponent<AutoChangeFont>();
    loading.txtLoading = caption;
    return screen;
}

// The panel the loading screen shows while the device is offline. It belongs to the first scene, so
// the game scene replacing that scene takes it away.
engine::GameObject& BuildNetworkPanel(engine::Scene& scene, CanvasManager& holder) {
    engine::GameObject& canvas = widgets::Canvas(scene, "NetworkCanvas", kNetworkOrder, true);
    engine::GameObject& panel = widgets::Panel(canvas, "PanelNetwork");
    panel.AddComponent<engine::Image>().color = {0.02f, 0.05f, 0.14f, 0.55f};
    widgets::DropShadow(panel, "CardShadow", {0.5f, 0.5f}, {860.f, 620.f}, {0.f, 0.f});
    engine::Image& card =
        widgets::Picture(panel, "Card", {0.5f, 0.5f}, {860.f, 620.f}, {0.f, 0.f}, "rounded", kSheet);
    engine::GameObject& sheet = card.gameObject();
    // A plug with its cord cut: no connection.
    widgets::Picture(sheet, "Signal", {0.5f, 1.f}, {130.f, 130.f}, {0.f, -120.f}, "ring",
                     {0.94f, 0.36f, 0.3f, 1.f});
    widgets::Picture(sheet, "SignalDot", {0.5f, 1.f}, {44.f, 44.f}, {0.f, -120.f}, "circle",
                     {0.94f, 0.36f, 0.3f, 1.f});
    engine::Text& title =
        widgets::Label(sheet, "TxtTitle", {0.5f, 1.f}, {780.f, 100.f}, {0.f, -250.f}, "No connection", 70.f);
    title.color = kInk;
    title.gameObject().AddComponent<AutoChangeText>().id_text = "loading_no_network_title";
    engine::Text& body = widgets::Label(sheet, "TxtBody", {0.5f, 1.f}, {780.f, 120.f}, {0.f, -350.f},
                                        "Connect to the internet to continue.", 44.f);
    body.color = kInk;
    body.gameObject().AddComponent<AutoChangeText>().id_text = "loading_no_network_body";
    auto& quit = widgets::Button(sheet, "BtnQuit", {0.5f, 0.f}, {360.f, 120.f}, {0.f, 100.f}, "Quit", kBlue);
    quit.gameObject()
        .GetComponentInChildren<engine::Text>()
        ->gameObject()
        .AddComponent<AutoChangeText>()
        .id_text = "loading_no_network_quit";
    engine::Ref<CanvasManager> holderRef(holder);
    quit.onClick.AddListener([holderRef] {
        if (CanvasManager* cm = holderRef.get()) cm->ClosePanelNetwork();
    });
    panel.SetActive(false);
    return panel;
}

}  // namespace

void BuildLoadingScene(engine::Scene& scene, const GameContent& content) {
    BuildLongLivedObjects(scene, content);
    BuildSwitcher(scene);
    engine::GameObject& loading = BuildLoading(scene);
    // Until the game scene brings its own, this scene's holder answers for the panels the loading
    // screen opens.
    auto& holder = scene.CreateGameObject("CanvasManager").AddComponent<CanvasManager>();
    holder.panelLoading = loading;
    holder.panelNetwork = BuildNetworkPanel(scene, holder);
}

}  // namespace snowbridge::content
