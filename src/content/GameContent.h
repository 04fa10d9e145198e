#pragma once
// Everything an editor would have authored for the game, built from the data files: materials,
// templates of islands, bridges, arrow and courses, and the scenes of the build.
#include <filesystem>
#include <memory>
#include <vector>

#include "content/CourseConfig.h"
#include "content/Language.h"
#include "content/Palette.h"
#include "content/RacerTemplates.h"
#include "content/Skins.h"
#include "engine/core/Template.h"
#include "level/BridgeData.h"
#include "progress/SkinRegister.h"
#include "services/ServiceSettings.h"
#include "ui/ShopTunables.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace snowbridge {
class HumanName;
class MapManager;
}  // namespace snowbridge

namespace snowbridge::content {

struct GameContent {
    CourseConfig config;
    Palette palette;
    std::vector<engine::TemplatePtr> islands;
    engine::TemplatePtr endIsland;
    std::shared_ptr<const BridgeData> bridgeData;
    engine::TemplatePtr arrow;
    std::vector<engine::TemplatePtr> courses;  // The hand-made courses, each carrying its MapManager.
    SkinRegisterPtr skins;                     // Each skin with its character model.
    std::vector<SkinLook> skinLooks;           // Each skin's colours, as read (the shop's icons use them).
    std::shared_ptr<const HumanName> botNames;
    engine::TemplatePtr player;
    engine::TemplatePtr computer;
    engine::TemplatePtr fxSnowBreak;
    engine::TemplatePtr fxFirework;
    std::shared_ptr<const LanguageTable> languages;
    std::vector<LanguageAsset> langs;  // The languages offered, with their fonts.
    // The services' set-up from assets/services/; the app fills in how this run uses them.
    std::shared_ptr<ServiceSettings> services;
    ShopTunables shop;  // The skin shop's price, draws and the unlock offer's delay.

    // Reads assets/ and builds the templates. Throws engine::data::DataError on a bad data file.
    static std::shared_ptr<const GameContent> Load(const std::filesystem::path& assetsDir);

    // Gives a course builder the course's settings (templates, racers, colours).
    void ConfigureMap(MapManager& map) const;
};

// The folder of the data files: $SNOWBRIDGE_ASSETS if set, else the one the build was made from.
std::filesystem::path DefaultAssetsDir();

// Adds the game's scenes to the engine's build: 0 the start-up scene, 1 "Main".
void RegisterScenes(engine::Engine& engine, std::shared_ptr<const GameContent> content);

// The game scene: game controller, course generator, connector manager, sky and water, canvas.
void BuildMainScene(engine::Scene& scene, const GameContent& content);

// The objects that live for the whole run of the app (language manager, services, settings), kept
// across scene loads.
void BuildLongLivedObjects(engine::Scene& scene, const GameContent& content);

}  // namespace snowbridge::content
