#include "content/Builders.h"
#include "content/ContentLayers.h"
#include "content/GameContent.h"
#include "content/Meshes.h"
#include "engine/core/Engine.h"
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

namespace snowbridge::content {

void BuildMainScene(engine::Scene& scene, const GameContent& content) {
    // Made first, so that what wakes with the scene finds it.
    engine::GameObject& controller = scene.CreateGameObject("GameController");
    auto& game = controller.AddComponent<GameManager>();
    game.listMap = content.courses;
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

    // Behind and above the start; the follow rig that keeps the player in view comes with the window work.
    engine::GameObject& camera = scene.CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.transform().setPosition({0.f, 11.f, -16.f});
    camera.transform().LookAt(engine::Vec3{0.f, 0.f, 4.f});

    // The canvas: its screens are filled in by the user-interface work.
    engine::GameObject& canvas = scene.CreateGameObject("Canvas");
    auto& canvasManager = canvas.AddComponent<CanvasManager>();
    engine::GameObject& home = Child(canvas, "PanelHome");
    auto& homePanel = home.AddComponent<Panel_Home>();
    homePanel.txtLevel = Child(home, "TxtLevel").AddComponent<engine::Text>();
    homePanel.txtGold = Child(home, "TxtGold").AddComponent<engine::Text>();
    homePanel.txtPlayerName = Child(home, "TxtPlayerName").AddComponent<engine::Text>();
    engine::GameObject& header = Child(canvas, "PanelInGame");
    auto& headerPanel = header.AddComponent<panelInGame>();
    headerPanel.txtLevel = Child(header, "TxtLevel").AddComponent<engine::Text>();
    header.SetActive(false);
    engine::GameObject& end = Child(canvas, "PanelEndGame");
    auto& endPanel = end.AddComponent<PanelEndGame>();
    endPanel.txtTitle = Child(end, "TxtTitle").AddComponent<engine::Text>();
    canvasManager.panelHome = home;
    canvasManager.panelIngame = headerPanel;
    canvasManager.panelEndGame = endPanel;
}

void BuildLongLivedObjects(engine::Scene& scene) {
    engine::GameObject& services = scene.CreateGameObject("Services");
    services.AddComponent<AdsManager>();
    services.AddComponent<FirebaseManager>();
    engine::DontDestroyOnLoad(services);
    engine::GameObject& settings = scene.CreateGameObject("GlobalSetting");
    settings.AddComponent<GlobalSetting>();
}

void RegisterScenes(engine::Engine& engine, std::shared_ptr<const GameContent> content) {
    // Until the loading screen exists, the start-up scene only makes the long-lived objects and moves on.
    engine.scenes().AddToBuild("Loading", [](engine::Scene& scene) {
        BuildLongLivedObjects(scene);
        engine::Engine::Current().scenes().LoadScene("Main");
    });
    engine.scenes().AddToBuild("Main", [content](engine::Scene& scene) { BuildMainScene(scene, *content); });
}

}  // namespace snowbridge::content
