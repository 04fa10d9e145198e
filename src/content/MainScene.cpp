#include "audio/SoundController.h"
#include "audio/VibrationsManager.h"
#include "content/AdScreens.h"
#include "content/Builders.h"
#include "content/ContentLayers.h"
#include "content/DevScreens.h"
#include "content/GameContent.h"
#include "content/Language.h"
#include "content/LoadingScene.h"
#include "content/Meshes.h"
#include "content/PopupTemplates.h"
#include "content/Screens.h"
#include "content/ShopScreens.h"
#include "content/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Joystick.h"
#include "engine/render/Camera.h"
#include "game/GameManager.h"
#include "game/GlobalSetting.h"
#include "input/InputManager.h"
#include "level/ConnectorManager.h"
#include "level/MapManager.h"
#include "level/SkyTerrain.h"
#include "progress/DataManager.h"
#include "racers/AIPlayer.h"
#include "racers/PlayerController.h"
#include "view/CameraAuto.h"
#include "view/NameSpread.h"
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
    engine::GameObject& player =
        engine::Instantiate(*content.player, {0.f, 0.f, 0.f}, engine::math::Identity());
    auto* controllerOfPlayer = player.GetComponent<PlayerController>();
    controllerOfPlayer->joystick = stick;
    if (engine::AudioSource* steps = controllerOfPlayer->audio_Walk.get()) {
        steps->clip = Sounds::Shared().footstep;
        steps->volume = Sounds::kFootstepVolume;
        steps->loop = true;
    }
    game.player = *controllerOfPlayer;
    // Computer racers start to either side of the player, a little back, out of each other's way and
    // close enough that the start's picture holds them all.
    for (int i = 1; i < content.config.numPlayer; ++i) {
        const float side = i % 2 == 1 ? -1.f : 1.f;
        const float outer = static_cast<float>((i - 1) / 2);
        const float x = side * (2.2f + 1.9f * outer);
        engine::Instantiate(*content.computer, {x, 0.f, -2.f - 0.5f * static_cast<float>(i % 2 == 0) + outer},
                            engine::math::Identity());
    }

    // The camera rides on a rig that follows the player, behind and above it, looking a little ahead.
    engine::GameObject& rig = scene.CreateGameObject("CameraRig");
    rig.AddComponent<ObjectFollower>().transFollower = player;
    rig.AddComponent<NameSpread>();
    // High and far enough back that every lane and racer is in the picture at the start.
    engine::GameObject& camera = Child(rig, "Main Camera", {0.f, 13.f, -14.f});
    camera.setTag("MainCamera");
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.cullingMask = ~engine::Layers::Bit(kLayerShowcase);
    lens.fieldOfView = 64.f;
    camera.AddComponent<CameraAuto>();
    camera.transform().LookAt(engine::Vec3{0.f, 0.f, 6.f});

    auto screens = BuildScreens(scene, stick);
    BuildShopScreens(scene, screens, content);
    BuildDeveloperTools(screens);
}

void BuildLongLivedObjects(engine::Scene& scene, const GameContent& content) {
    // First, so that every localising component finds it.
    BuildLanguageManager(scene, content);
    engine::GameObject& services = scene.CreateGameObject("Services");
    auto& data = services.AddComponent<DataManager>();
    // The saved record is read by the loading screen, once its bar reaches 90 percent.
    data.skinRegister = content.skins;
    Sounds::Shared().SetUp(services.AddComponent<SoundController>());
    services.AddComponent<VibrationsManager>();
    engine::DontDestroyOnLoad(services);
    BuildAdsObjects(scene, content);
    engine::GameObject& settings = scene.CreateGameObject("GlobalSetting");
    settings.AddComponent<GlobalSetting>();
    scene.CreateGameObject("InputManager").AddComponent<InputManager>();
}

void RegisterScenes(engine::Engine& engine, std::shared_ptr<const GameContent> content) {
    RegisterPopupTemplates(*content);
    engine.scenes().AddToBuild("Loading",
                               [content](engine::Scene& scene) { BuildLoadingScene(scene, *content); });
    engine.scenes().AddToBuild("Main", [content](engine::Scene& scene) { BuildMainScene(scene, *content); });
}

}  // namespace snowbridge::content
