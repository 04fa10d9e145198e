/*
 * Runs two independent hints from one per-frame `teaching` test. Each is hidden when teaching is
 * off or its lesson is learned; learned flags are read from the preferences in Start and written
 * back the moment the player shows the skill. UpdateStick and UpdateSnow use the game manager and
 * player unchecked, relying on `teaching` having tested both.
 */
#include "ui/TeachHints.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/input/Joystick.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "game/GameManager.h"
#include "racers/PlayerController.h"
#include "racers/SnowAtTip.h"

namespace snowbridge {

namespace {
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}
bool Shown(const engine::Ref<engine::GameObject>& g) {
    const engine::GameObject* o = g.get();
    return o && o->activeInHierarchy();
}
}  // namespace

bool TeachHints::stickShown() const {
    return Shown(stickHint);
}
bool TeachHints::snowShown() const {
    return Shown(snowHint);
}

void TeachHints::Start() {
    stickLearned_ = engine::PlayerPrefs::GetInt(PlayerPrefKeys::HINT_STICK_LEARNED, 0) != 0;
    snowLearned_ = engine::PlayerPrefs::GetInt(PlayerPrefKeys::HINT_SNOW_LEARNED, 0) != 0;
    // The hand's resting place must be taken before Update starts moving it, as each drag position
    // is measured from here.
    if (const engine::RectTransform* r = hand.get()) handHome_ = r->anchoredPosition;
    Show(stickHint, false);
    Show(snowHint, false);
}

void TeachHints::Update() {
    const GameManager* game = GameManager::ins.get();
    const bool teaching = game && game->isGamePlaying && game->level < teachLevels && game->player;
    const float dt = engine::Time::deltaTime();
    UpdateStick(teaching, dt);
    UpdateSnow(teaching, dt);
}

void TeachHints::UpdateStick(bool teaching, float dt) {
    if (!teaching || stickLearned_) {
        Show(stickHint, false);
        return;
    }
    const engine::Joystick* stick = GameManager::ins->player->joystick.get();
    const bool held = stick && stick->isHeld();
    if (held && glm::length(stick->Direction()) >= kSteer) {
        stickLearned_ = true;
        engine::PlayerPrefs::SetInt(PlayerPrefKeys::HINT_STICK_LEARNED, 1);
        Show(stickHint, false);
        return;
    }
    Show(stickHint, !held);
    if (held) return;
    // Press, drag up and a little to the side, lift, and again.
    loop_ = std::fmod(loop_ + dt, kLoopSeconds);
    // The first fifth of the loop is the press, the next 0.55 the drag, and the rest holds at the
    // end. At 0.76 s the loop is at 0.475, so drag is 0.5, eased is 0.5 and the hand is 85 units
    // up.
    const float drag = std::clamp((loop_ / kLoopSeconds - 0.2f) / 0.55f, 0.f, 1.f);
    const float eased = drag * drag * (3.f - 2.f * drag);
    if (engine::RectTransform* r = hand.get()) {
        r->anchoredPosition = handHome_ + engine::Vec2{0.35f, 1.f} * (kDragDistance * eased);
        // The hand starts 12 percent larger and shrinks to its normal size over the press: 1.06 at
        // 0.16 s.
        const float press =
            loop_ / kLoopSeconds < 0.2f ? 1.f + 0.12f * (1.f - loop_ / kLoopSeconds / 0.2f) : 1.f;
        r->transform().setLocalScale(engine::Vec3{press, press, 1.f});
    }
}

void TeachHints::UpdateSnow(bool teaching, float dt) {
    if (!teaching || snowLearned_) {
        Show(snowHint, false);
        return;
    }
    const PlayerController& player = *GameManager::ins->player;
    if (OutOfSnowAtBridgeTip(player)) {
        atTip_ += dt;
    } else {
        // Off the bridge again after being told: the player knows the way.
        if (snowWasShown_ && !player._isInBridge) {
            snowLearned_ = true;
            engine::PlayerPrefs::SetInt(PlayerPrefKeys::HINT_SNOW_LEARNED, 1);
        }
        atTip_ = 0.f;
    }
    // The delay applies only to the first showing. After that the hint stays while the player is
    // on the bridge, even though leaving the tip has reset `atTip_`.
    const bool show = !snowLearned_ && (atTip_ >= kTipDelay || (snowWasShown_ && player._isInBridge));
    snowWasShown_ = show;
    Show(snowHint, show);
}

}  // namespace snowbridge
