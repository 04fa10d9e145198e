/*
 * Turns the racers' z positions into dot positions along a flat track. Update waits for the game's
 * setup flag, then calls MakeDots on each frame until it has made some dots; from then on the list
 * is kept and the dots only move. Each dot holds references to its racer and its rect, and one
 * whose racer or rect has gone is skipped.
 */
#include "ui/RaceProgressBar.h"

#include <algorithm>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "level/IsLandManager.h"
#include "level/MapManager.h"
#include "racers/CharacterBase.h"

namespace snowbridge {

namespace {

engine::Image& Disc(engine::GameObject& parent, const std::string& name, float size, const char* sprite,
                    engine::Vec4 color) {
    engine::GameObject& g = parent.scene().CreateGameObject(name, &parent.transform());
    auto& rect = g.AddComponent<engine::RectTransform>();
    // Anchored to the parent's middle, so a dot's x is an offset from the track's centre and a
    // fill stays centred in its edge.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = engine::Vec2{size};
    auto& image = g.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

}  // namespace

float RaceProgressBar::Progress(float z, float startZ, float endZ) {
    // A course with no length, or one running backwards, counts as no progress, which also keeps
    // the division below from dividing by zero.
    if (endZ <= startZ) return 0.f;
    return std::clamp((z - startZ) / (endZ - startZ), 0.f, 1.f);
}

// Returns false, leaving the list empty for another try next frame, when the map, the track or the
// racers are not there yet, or when there are fewer than two islands to measure between.
bool RaceProgressBar::MakeDots() {
    const MapManager* map = MapManager::ins.get();
    engine::RectTransform* bar = track.get();
    if (!map || !bar || map->listIsland.size() < 2) return false;
    std::vector<CharacterBase*> racers = engine::FindObjectsOfType<CharacterBase>(false);
    std::sort(racers.begin(), racers.end(),
              [](const CharacterBase* a, const CharacterBase* b) { return a->idCharacter > b->idCharacter; });
    // Highest id first, so the player's dot, made last, is drawn over the others.
    for (CharacterBase* racer : racers) {
        const int id = racer->idCharacter;
        const bool isPlayer = id == 0;
        engine::Vec4 colour{1.f};
        // An id without a material in the list keeps the white set above. Alpha is then forced to
        // 1, so a see-through material still gives a solid dot.
        if (id >= 0 && static_cast<std::size_t>(id) < map->listMaterial.size() && map->listMaterial[id])
            colour = map->listMaterial[id]->color;
        colour.a = 1.f;
        const float size = isPlayer ? playerDotSize : dotSize;
        // The edge disc is 8 units wider than the fill, a rim of 4 all round: 58 gives 66 for the
        // player, 40 gives 48 for the others. The fill is the edge's child, so only the edge's
        // rect is stored and moved.
        engine::Image& edge = Disc(bar->gameObject(), "Dot_" + std::to_string(id), size + 8.f, "circle",
                                   isPlayer ? engine::Vec4{1.f} : engine::Vec4{0.04f, 0.08f, 0.2f, 0.8f});
        Disc(edge.gameObject(), "Fill", size, "circle", colour);
        dots_.push_back({engine::Ref<CharacterBase>(*racer),
                         engine::Ref<engine::RectTransform>(*edge.GetComponent<engine::RectTransform>()),
                         isPlayer});
    }
    return !dots_.empty();
}

void RaceProgressBar::Update() {
    const GameManager* game = GameManager::ins.get();
    if (!game || !game->isSetupDone) return;
    if (dots_.empty() && !MakeDots()) return;
    const MapManager* map = MapManager::ins.get();
    const engine::RectTransform* bar = track.get();
    if (!map || !bar || map->listIsland.empty()) return;
    const IsLandManager* first = map->listIsland.front().get();
    const IsLandManager* last = map->listIsland.back().get();
    if (!first || !last) return;
    const float startZ = first->transform().position().z;
    const float endZ = last->transform().position().z;
    const float width = bar->sizeDelta.x;
    for (const Dot& dot : dots_) {
        const CharacterBase* racer = dot.racer.get();
        engine::RectTransform* rect = dot.rect.get();
        if (!racer || !rect) continue;
        const engine::GameObject* mover = racer->transMove.get();
        // The transMove object's position is used when there is one, otherwise the racer's own.
        const float z = (mover ? mover->transform() : racer->transform()).position().z;
        // Progress 0 to 1 becomes minus half to plus half the width: on a track 800 wide, a racer
        // a quarter of the way along sits at (0.25 - 0.5) * 800 = -200.
        rect->anchoredPosition.x = (Progress(z, startZ, endZ) - 0.5f) * width;
    }
}

}  // namespace snowbridge
