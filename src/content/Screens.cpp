#include "content/Screens.h"

#include "engine/ui/Image.h"
#include "ui/CanvasManager.h"
#include "ui/PanelEndGame.h"
#include "ui/Panel_Home.h"
#include "ui/UiWidgets.h"
#include "ui/panelInGame.h"
#include "view/CanvasAutoScale.h"

namespace snowbridge::content {

Screens BuildScreens(engine::Scene& scene) {
    // The canvas and its screens, laid out in 1080-wide reference units.
    using engine::Vec2;
    using engine::Vec4;
    const Vec4 kBlue{0.18f, 0.55f, 0.95f, 1.f}, kGreen{0.25f, 0.75f, 0.35f, 1.f}, kDim{0.1f, 0.12f, 0.18f, 0.6f};
    engine::GameObject& canvas = widgets::Canvas(scene, "Canvas", 0, true);
    canvas.AddComponent<CanvasAutoScale>();
    auto& canvasManager = canvas.AddComponent<CanvasManager>();

    engine::GameObject& home = widgets::Panel(canvas, "PanelHome");
    auto& homePanel = home.AddComponent<Panel_Home>();
    engine::Ref<Panel_Home> homeRef(homePanel);
    homePanel.txtLevel = widgets::Label(home, "TxtLevel", {0.5f, 1.f}, {700.f, 120.f}, {0.f, -260.f}, "", 88.f);
    engine::GameObject& gold = widgets::Element(home, "Gold", {1.f, 1.f}, {320.f, 96.f}, {-40.f, -60.f});
    gold.GetComponent<engine::RectTransform>()->pivot = {1.f, 1.f};
    gold.AddComponent<engine::Image>().color = kDim;
    homePanel.txtGold = widgets::Label(gold, "TxtGold", {0.5f, 0.5f}, {300.f, 90.f}, {0.f, 0.f}, "", 56.f);
    homePanel.txtGold->color = {1.f, 0.85f, 0.3f, 1.f};
    auto& nameField = widgets::Field(home, "TxtPlayerName", {0.5f, 1.f}, {560.f, 100.f}, {0.f, -400.f});
    nameField.onValueChanged.AddListener([homeRef](const std::string&) {
        if (Panel_Home* p = homeRef.get()) p->OnChangeText();
    });
    homePanel.txtPlayerName = nameField;
    auto bind = [homeRef](engine::Button& button, void (Panel_Home::*handler)()) {
        button.onClick.AddListener([homeRef, handler] {
            if (Panel_Home* p = homeRef.get()) (p->*handler)();
        });
    };
    bind(widgets::Button(home, "BtnStart", {0.5f, 0.f}, {560.f, 170.f}, {0.f, 380.f}, "开始", kGreen), &Panel_Home::BtnStart);
    auto& addSize = widgets::Button(home, "BtnAddSize", {0.5f, 0.f}, {460.f, 120.f}, {0.f, 600.f}, "大雪球 ▶", kBlue);
    bind(addSize, &Panel_Home::BtnAddSize);
    homePanel.btnAddSize = addSize.gameObject();
    // The settings and shop buttons join with their screens. The level buttons are a developer strip.
    engine::GameObject& strip = widgets::Element(home, "DevStrip", {0.f, 1.f}, {330.f, 90.f}, {40.f, -60.f});
    strip.GetComponent<engine::RectTransform>()->pivot = {0.f, 1.f};
    bind(widgets::Button(strip, "PreLv", {0.f, 0.5f}, {100.f, 90.f}, {50.f, 0.f}, "-", kDim), &Panel_Home::PreLv);
    bind(widgets::Button(strip, "NextLv", {0.f, 0.5f}, {100.f, 90.f}, {165.f, 0.f}, "+", kDim), &Panel_Home::NextLv);
    bind(widgets::Button(strip, "ResetLv", {0.f, 0.5f}, {100.f, 90.f}, {280.f, 0.f}, "0", kDim), &Panel_Home::ResetLv);

    engine::GameObject& header = widgets::Panel(canvas, "PanelInGame");
    auto& headerPanel = header.AddComponent<panelInGame>();
    headerPanel.txtLevel = widgets::Label(header, "TxtLevel", {0.5f, 1.f}, {600.f, 110.f}, {0.f, -90.f}, "", 72.f);
    engine::Ref<panelInGame> headerRef(headerPanel);
    auto& btnHome = widgets::Button(header, "BtnHome", {0.f, 1.f}, {150.f, 110.f}, {115.f, -90.f}, "主页", kDim);
    btnHome.onClick.AddListener([headerRef] {
        if (panelInGame* p = headerRef.get()) p->OnBtnHome();
    });
    header.SetActive(false);

    engine::GameObject& end = widgets::Panel(canvas, "PanelEndGame");
    auto& endPanel = end.AddComponent<PanelEndGame>();
    endPanel.txtTitle = widgets::Label(end, "TxtTitle", {0.5f, 0.5f}, {800.f, 140.f}, {0.f, 300.f}, "", 96.f);
    canvasManager.panelHome = home;
    canvasManager.panelIngame = headerPanel;
    canvasManager.panelEndGame = endPanel;

    return Screens{engine::Ref<engine::GameObject>(canvas), engine::Ref<CanvasManager>(canvasManager)};
}

}  // namespace snowbridge::content
