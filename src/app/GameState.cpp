#include "app/GameState.h"

#include "app/RaceRun.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInput.h"
#include "game/GameManager.h"
#include "game/RaceRecord.h"
#include "ui/CanvasManager.h"
#include "ui/Panel_Loading.h"
#include "ui/SwitchScene.h"

namespace snowbridge::app {

namespace {
bool Showing(const engine::GameObject* panel) { return panel && panel->activeInHierarchy(); }
}  // namespace

GameState ReadGameState(engine::Engine& engine) {
    GameState s;
    s.level = engine::PlayerPrefs::GetInt("Level", 0);
    s.gold = CurrentGold();
    const CanvasManager* cm = CanvasManager::ins.get();
    const GameManager* gm = GameManager::ins.get();
    const Panel_Loading* loading = Panel_Loading::Instance();
    const SwitchScene* fade = SwitchScene::Instance();
    if (cm && Showing(cm->panelNetwork.get())) {
        s.screen = "offline";
    } else if (!cm || !gm || !loading || !loading->isLoadingDone || (fade && fade->busy())) {
        s.screen = "loading";
    } else if (gm->isGamePlaying) {
        s.screen = RaceRecord::winnerId >= 0 ? "end" : "race";
    } else if (Showing(cm->panelHome.get())) {
        s.screen = "home";
    } else if (RaceRecord::winnerId >= 0) {
        s.screen = "end";
    } else {
        s.screen = "other";
    }
    if (s.screen == "home")
        if (const engine::Transform* start = cm->panelHome->transform().Find("BtnStart")) {
            const auto* rect = start->gameObject().GetComponent<engine::RectTransform>();
            const auto* control = start->gameObject().GetComponent<engine::Selectable>();
            const engine::Vec2 at = rect ? rect->screenRect().center() : engine::Vec2(0.f);
            const float w = static_cast<float>(engine.device().screenWidth());
            const float h = static_cast<float>(engine.device().screenHeight());
            if (control && start->gameObject().activeInHierarchy() && engine::UiInput::Raycast(at) == control && w > 0 &&
                h > 0)
                s.startButton = engine::Vec2(at.x / w, 1.f - at.y / h);
        }
    return s;
}

nlohmann::ordered_json GameState::ToJson() const {
    nlohmann::ordered_json j;
    j["screen"] = screen;
    j["level"] = level;
    j["gold"] = gold;
    j["startButton"] = startButton ? nlohmann::ordered_json::array({startButton->x, startButton->y})
                                   : nlohmann::ordered_json(nullptr);
    return j;
}

}  // namespace snowbridge::app
