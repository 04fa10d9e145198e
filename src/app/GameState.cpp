/*
 * Polls the live scene, the singletons and the saved preferences for a snapshot of what the player
 * sees, then turns it into JSON. ReadGameState settles the screen name first, because the controls
 * it looks up depend on that name: the close button belongs to an ad, the start button and name
 * field to the home screen. Two local helpers convert world points and control rectangles to
 * screen fractions measured from the top, and give nothing when the point cannot be seen or
 * pressed. ToJson writes those gaps as null.
 */
#include "app/GameState.h"

#include <cmath>

#include "app/RaceRun.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInput.h"
#include "game/Const.h"
#include "game/GameManager.h"
#include "game/RaceRecord.h"
#include "racers/PlayerController.h"
#include "ui/AdCardView.h"
#include "ui/CanvasManager.h"
#include "ui/Panel_Home.h"
#include "ui/Panel_Loading.h"
#include "ui/SwitchScene.h"

namespace snowbridge::app {

namespace {
// A missing panel counts as not showing, so callers can pass pointers that were never set.
bool Showing(const engine::GameObject* panel) {
    return panel && panel->activeInHierarchy();
}

// A point of the world on the screen through the camera, as a fraction from the top-left; nothing
// when it is behind the camera or off its picture.
std::optional<engine::Vec2> OnScreen(const engine::Camera& cam, engine::Vec3 world, int width, int height) {
    // The camera may fill only part of the window, so the aspect ratio comes from its own
    // rectangle in pixels.
    const float vw = cam.rect.width * static_cast<float>(width),
                vh = cam.rect.height * static_cast<float>(height);
    if (vw <= 0.f || vh <= 0.f) return std::nullopt;
    const engine::Vec3 local = cam.transform().InverseTransformPoint(world);
    // This has to come before the perspective division, which would mirror a point behind the
    // camera into the picture.
    if (local.z <= cam.nearClip || local.z >= cam.farClip) return std::nullopt;
    // The field of view is vertical, so only x is divided by the aspect ratio. With 60 degrees f
    // is about 1.732; a point 10 ahead and 2 up gets ny 0.346, and with a full-height camera y is
    // 0.673, returned as 0.327 from the top.
    const float f = 1.f / std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    const float nx = local.x / local.z * f / (vw / vh), ny = local.y / local.z * f;
    if (std::abs(nx) > 1.f || std::abs(ny) > 1.f) return std::nullopt;
    const float x = cam.rect.x + (nx * 0.5f + 0.5f) * cam.rect.width;
    const float y = cam.rect.y + (ny * 0.5f + 0.5f) * cam.rect.height;
    return engine::Vec2(x, 1.f - y);
}

// The centre of a control as a fraction of the screen from the top-left, while a press there reaches it.
std::optional<engine::Vec2> Pressable(engine::Engine& engine, const engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    const auto* rect = object->GetComponent<engine::RectTransform>();
    const auto* control = object->GetComponent<engine::Selectable>();
    const float w = static_cast<float>(engine.device().screenWidth());
    const float h = static_cast<float>(engine.device().screenHeight());
    if (!rect || !control || w <= 0.f || h <= 0.f) return std::nullopt;
    const engine::Vec2 at = rect->screenRect().center();
    // The hit must be this very control: one covered by another at its centre gives nothing, even
    // though it is active and drawn.
    if (engine::UiInput::Raycast(at) != control) return std::nullopt;
    return engine::Vec2(at.x / w, 1.f - at.y / h);
}

}  // namespace

GameState ReadGameState(engine::Engine& engine) {
    GameState s;
    s.name = engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_NAME, "");
    s.level = engine::PlayerPrefs::GetInt(PlayerPrefKeys::LEVEL, 0);
    s.gold = CurrentGold();
    const CanvasManager* cm = CanvasManager::ins.get();
    const GameManager* gm = GameManager::ins.get();
    const Panel_Loading* loading = Panel_Loading::Instance();
    const SwitchScene* fade = SwitchScene::Instance();
    const AdCardView* ads = engine::FindObjectOfType<AdCardView>();
    // An ad is tested before everything else, so it is reported even while the game beneath it is
    // loading or offline.
    if (ads && (Showing(ads->interstitialCard.get()) || Showing(ads->rewardedCard.get()))) {
        s.screen = "ad";
        // The first close button that can be pressed wins; the field stays empty while neither
        // can.
        for (const engine::Button* close : {ads->btnCloseInterstitial.get(), ads->btnCloseRewarded.get()})
            if (!s.closeButton && close) s.closeButton = Pressable(engine, &close->gameObject());
    } else if (cm && Showing(cm->panelNetwork.get())) {
        s.screen = "offline";
    } else if (!cm || !gm || !loading || !loading->isLoadingDone || (fade && fade->busy())) {
        // A missing manager also reads as loading, and this is what lets the branches below use cm
        // and gm without a null test.
        s.screen = "loading";
    } else if (gm->isGamePlaying) {
        s.screen = RaceRecord::winnerId >= 0 ? "end" : "race";
    } else if (Showing(cm->panelHome.get())) {
        s.screen = "home";
    } else if (RaceRecord::winnerId >= 0) {
        // Home is tested before this, so a winner left over from the last race does not hide the
        // home screen.
        s.screen = "end";
    } else {
        s.screen = "other";
    }
    if (s.screen == "home") {
        // The name "home" is set only after cm and its panel were found, so both can be used here.
        // A missing child passes null on, which leaves the button unset.
        const engine::Transform* start = cm->panelHome->transform().Find("BtnStart");
        s.startButton = Pressable(engine, start ? &start->gameObject() : nullptr);
        if (const Panel_Home* home = cm->panelHome->GetComponent<Panel_Home>())
            if (const engine::InputField* field = home->txtPlayerName.get())
                s.nameField = Pressable(engine, &field->gameObject());
    }
    const PlayerController* me = engine::FindObjectOfType<PlayerController>();
    // Set without regard to the camera, so a racer outside the picture still has a world position.
    if (me) s.playerPosition = me->transform().position();
    if (const engine::Camera* cam = engine::Camera::main()) {
        const engine::ViewportRect& r = cam->rect;
        // The rectangle counts y from the bottom, so its top edge is turned over: y 0.1 with
        // height 0.6 gives 0.3.
        s.view = engine::Vec4(r.x, 1.f - r.y - r.height, r.width, r.height);
        if (me)
            s.player = OnScreen(*cam, me->transform().position(), engine.device().screenWidth(),
                                engine.device().screenHeight());
    }
    return s;
}

nlohmann::ordered_json GameState::ToJson() const {
    // The ordered type keeps the keys in the order they are added here.
    nlohmann::ordered_json j;
    j["screen"] = screen;
    j["level"] = level;
    j["gold"] = gold;
    j["name"] = name;
    // An unset value is written as null rather than left out, so a reader finds the same keys in
    // each snapshot.
    j["startButton"] = startButton ? nlohmann::ordered_json::array({startButton->x, startButton->y})
                                   : nlohmann::ordered_json(nullptr);
    j["closeButton"] = closeButton ? nlohmann::ordered_json::array({closeButton->x, closeButton->y})
                                   : nlohmann::ordered_json(nullptr);
    j["nameField"] = nameField ? nlohmann::ordered_json::array({nameField->x, nameField->y})
                               : nlohmann::ordered_json(nullptr);
    j["view"] = view ? nlohmann::ordered_json::array({view->x, view->y, view->z, view->w})
                     : nlohmann::ordered_json(nullptr);
    j["player"] =
        player ? nlohmann::ordered_json::array({player->x, player->y}) : nlohmann::ordered_json(nullptr);
    j["playerPosition"] =
        playerPosition
            ? nlohmann::ordered_json::array({playerPosition->x, playerPosition->y, playerPosition->z})
            : nlohmann::ordered_json(nullptr);
    return j;
}

}  // namespace snowbridge::app
