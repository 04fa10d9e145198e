#include "content/Builders.h"
#include "content/ContentLayers.h"
#include "content/GameContent.h"
#include "content/Meshes.h"
#include "audio/SoundController.h"
#include "audio/VibrationsManager.h"
#include "content/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Joystick.h"
#include "progress/DataManager.h"
#include "racers/AIPlayer.h"
#include "racers/PlayerController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/GlobalSetting.h"
#include "level/ConnectorManager.h"
#include "level/MapManager.h"
#include "level/SkyTerrain.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "ui/CanvasManager.h"
#include "ui/PanelEndGame.h"
#include "ui/Panel_Home.h"
#include "ui/panelInGame.h"
#include "ui/SwitchScene.h"
#include "ui/UiWidgets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "view/CameraAuto.h"
#include "view/CanvasAutoScale.h"
#include "view/ObjectFollower.h"

namespace snowbridge::content {

void BuildMainScene(engine::Scene& scene, const GameContent& content) {
    // Made first, so that what wakes with the scene finds it.
    engine::GameObject& controller = scene.CreateGameObject("GameController");
    auto& game = controller.AddComponent<GameManager>();
    game.listMap = content.courses;
    game.humanName = content.botNames;
    game.fx_SnowBreak = content.fxSnowBreak;
    game.fx_firework = content.fxFirework;
    game.mapParent = scene.CreateGameObject("MapParent");

    engine::GameObject& connectors = scene.CreateGameObject("ConnectorManager");
    auto& connectorManager = connectors.AddComponent<ConnectorManager>();

    engine::GameObject& generator = scene.CreateGameObject("MapGen");
    auto& map = generator.AddComponent<MapManager>();
    content.ConfigureMap(map);
    map.connectorManager = connectorManager;
    game.mapGen = map;

    engine::GameObject& sky = scene.CreateGameObject("SkyTerrain");
    auto& skyTerrain = sky.AddComponent<SkyTerrain>();
    skyTerrain.skybox_material = content.palette.skies;
    engine::GameObject& water = Child(sky, "Water", {0.f, -1.6f, 60.f});
    water.setLayer(kLayerWater);
    Show(water, meshes::WaterSheet(600.f), content.palette.water);
    skyTerrain.objWater = water;

    // The racers line up on the first island and find their lanes' bridges from there (the course
    // builder picks the lanes).
    engine::GameObject& joystick = scene.CreateGameObject("Joystick");
    auto& stick = joystick.AddComponent<engine::Joystick>();
    engine::GameObject& player = engine::Instantiate(*content.player, {0.f, 0.f, 0.f}, engine::math::Identity());
    auto* controllerOfPlayer = player.GetComponent<PlayerController>();
    controllerOfPlayer->joystick = stick;
    if (engine::AudioSource* steps = controllerOfPlayer->audio_Walk.get()) {
        steps->clip = Sounds::Shared().footstep;
        steps->volume = Sounds::kFootstepVolume;
        steps->loop = true;
    }
    game.player = *controllerOfPlayer;
    // Computer racers start to either side of the player, a little back, out of each other's way.
    for (int i = 1; i < content.config.numPlayer; ++i) {
        const float side = i % 2 == 1 ? -1.f : 1.f;
        const float x = side * (4.f + 3.f * static_cast<float>((i - 1) / 2));
        engine::Instantiate(*content.computer, {x, 0.f, -2.f - static_cast<float>((i - 1) % 3)}, engine::math::Identity());
    }

    // The camera rides on a rig that follows the player, behind and above it, looking a little ahead.
    engine::GameObject& rig = scene.CreateGameObject("CameraRig");
    rig.AddComponent<ObjectFollower>().transFollower = player;
    engine::GameObject& camera = Child(rig, "Main Camera", {0.f, 10.f, -12.f});
    camera.setTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<CameraAuto>();
    camera.transform().LookAt(engine::Vec3{0.f, 0.f, 4.f});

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

    // The scene switcher's overlay, made with the first game scene and kept from then on.
    if (!SwitchScene::Exists()) {
        engine::GameObject& fadeCanvas = widgets::Canvas(scene, "SwitchScene", 100, false);
        engine::GameObject& overlay = widgets::Panel(fadeCanvas, "Overlay");
        overlay.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 1.f};
        auto& group = overlay.AddComponent<engine::CanvasGroup>();
        group.groupAlpha = 0.f;
        group.interactable = false;
        group.blocksRaycasts = false;
        fadeCanvas.AddComponent<SwitchScene>().canvas = group;
    }
}

void BuildLongLivedObjects(engine::Scene& scene, const GameContent& content) {
    engine::GameObject& services = scene.CreateGameObject("Services");
    auto& data = services.AddComponent<DataManager>();
    data.skinRegister = content.skins;
    data.LoadData();
    Sounds::Shared().SetUp(services.AddComponent<SoundController>());
    services.AddComponent<VibrationsManager>();
    services.AddComponent<AdsManager>();
    services.AddComponent<FirebaseManager>();
    engine::DontDestroyOnLoad(services);
    engine::GameObject& settings = scene.CreateGameObject("GlobalSetting");
    settings.AddComponent<GlobalSetting>();
}

void RegisterScenes(engine::Engine& engine, std::shared_ptr<const GameContent> content) {
    // Until the loading screen exists, the start-up scene only makes the long-lived objects and moves on.
    engine.scenes().AddToBuild("Loading", [content](engine::Scene& scene) {
        BuildLongLivedObjects(scene, *content);
        engine::Engine::Current().scenes().LoadScene("Main");
    });
    engine.scenes().AddToBuild("Main", [content](engine::Scene& scene) { BuildMainScene(scene, *content); });
}

}  // namespace snowbridge::content
