/*
 * Turns the data files under one assets folder into the templates, tunings and tables the game's
 * scenes are built from. Load runs in dependency order: the config gives the palette, and both
 * feed the islands, bridges and racers. Each hand-made course becomes a template that adds a
 * MapManager and fills it through MapWiring. ConfigureMap fills a caller's MapManager through the
 * same struct, so both routes hand over the same settings.
 */
#include "content/GameContent.h"

#include <cstdlib>

#include "content/BridgeTemplates.h"
#include "content/ContentLayers.h"
#include "content/EffectTemplates.h"
#include "content/IslandTemplates.h"
#include "content/NamesAsset.h"
#include "content/ShopTuning.h"
#include "content/Skins.h"
#include "engine/core/GameObject.h"
#include "level/ConnectorManager.h"
#include "level/MapManager.h"
#include "racers/HumanName.h"

namespace snowbridge::content {

namespace {

// What a map manager takes from the content, for the hand-made courses and the generated one alike.
struct MapWiring {
    std::vector<engine::TemplatePtr> islands;
    engine::TemplatePtr endIsland;
    std::shared_ptr<const BridgeData> bridges;
    engine::TemplatePtr arrow;
    int numPlayer = 0;
    std::vector<engine::MaterialPtr> colours;

    // Sets what the courses share; the layout (mapRegister) and the connector manager are left to
    // the caller.
    void Apply(MapManager& map) const {
        map.objIsland = islands;
        map.objEndgame = endIsland;
        map.bridgeData = bridges;
        map.objArrow = arrow;
        map.numPlayer = numPlayer;
        map.listMaterial = colours;
    }
};

// Filled by position, so the order here must follow MapWiring's fields: endIsland and arrow have
// the same type, and swapping them would still compile. It copies the fields as they stand, so
// Load calls it only after filling them.
MapWiring WiringOf(const GameContent& c) {
    return {c.islands, c.endIsland, c.bridgeData, c.arrow, c.config.numPlayer, c.palette.racers};
}

}  // namespace

std::filesystem::path DefaultAssetsDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("SNOWBRIDGE_ASSETS"); env && *env) return env;
    return SNOWBRIDGE_ASSETS_DIR;
}

std::shared_ptr<const GameContent> GameContent::Load(const std::filesystem::path& assetsDir) {
    DefineLayers();
    auto c = std::make_shared<GameContent>();
    c->config = LoadCourseConfig(assetsDir);
    c->palette = Palette::Make(c->config);
    unsigned seed = 17;
    // Seeds count up from 17 in config order (17, 18, 19 and so on), so putting a new island in
    // the middle changes the seed of each one after it.
    for (const IslandSpec& spec : c->config.islands)
        c->islands.push_back(MakeIslandTemplate(spec, c->config.laneWidth, c->palette, seed++));
    c->endIsland = MakeEndIslandTemplate(c->config.endIsland, c->palette);
    c->bridgeData = MakeBridgeData(c->config, c->palette);
    c->arrow = MakeArrowTemplate(c->palette);
    c->fxSnowBreak = MakeSnowBreakTemplate(c->palette);
    c->fxFirework = MakeFireworkTemplate(c->palette);
    c->botNames = LoadHumanName(assetsDir);
    c->languages = LoadLanguageTable(assetsDir);
    c->langs = MakeLanguageAssets();
    // Held through a pointer to non-const, so the settings can still be filled in after the
    // content is handed out as const.
    c->services = std::make_shared<ServiceSettings>(ServiceSettings::Load(assetsDir / "services"));

    const engine::AnimatorControllerPtr animator = MakeRacerAnimator();
    const std::vector<SkinLook> looks = LoadSkins(assetsDir);
    const Palette& palette = c->palette;
    c->skinLooks = looks;
    c->shop = LoadShopTunables(assetsDir);
    c->skins = MakeSkinRegister(
        looks, [&](const SkinLook& look) { return MakeCharacterModel(look, animator, palette); });
    RacerParts parts;
    // The first skin read is the default look, so the list must not be empty.
    parts.defaultModel = MakeCharacterModel(looks.front(), animator, palette);
    parts.snowBit = MakeSnowBitTemplate(palette);
    parts.snow = palette.white;
    parts.booster =
        engine::Material::Make("Booster", {0.55f, 0.9f, 1.f, 0.6f}, engine::Material::Kind::Unlit);
    parts.trail = engine::Material::Make("SnowTrail", {0.86f, 0.9f, 0.98f, 1.f});
    const RacerTunings tunings = LoadRacerTunings(assetsDir);
    c->player = MakePlayerTemplate(tunings.player, tunings.playerMoves, parts);
    c->computer = MakeComputerTemplate(tunings.computer, tunings.computerMoves, parts);

    // The course templates carry copies of the settings, not the content itself, so nothing refers
    // back to its owner.
    const MapWiring wiring = WiringOf(*c);
    for (const CourseLayout& course : c->config.courses) {
        // Copied out so that the builder below captures the layout alone, not the whole course.
        const std::vector<MapInfo> layout = course.layout;
        c->courses.push_back(engine::Template::Make(course.name, [=](engine::GameObject& root) {
            auto& map = root.AddComponent<MapManager>();
            wiring.Apply(map);
            map.mapRegister = layout;
            // Read when the builder runs, not when Load does, so the connector manager has to be
            // in place by then.
            map.connectorManager = ConnectorManager::ins;
        }));
    }
    return c;
}

void GameContent::ConfigureMap(MapManager& map) const {
    WiringOf(*this).Apply(map);
}

}  // namespace snowbridge::content
