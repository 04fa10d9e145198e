#include "devtools/AutoPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/input/Joystick.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInput.h"
#include "game/GameManager.h"
#include "level/Bridge.h"
#include "level/ConnectorManager.h"
#include "level/IsLandManager.h"
#include "level/MapManager.h"
#include "racers/CharacterBase.h"
#include "racers/PlayerController.h"
#include "ui/CanvasManager.h"
#include "ui/Panel_UnlockSkin.h"

namespace snowbridge {

namespace {
// Snow kept in hand beyond what the bridge costs: the ball breaks at 0.4 and a little slack covers the
// push-off.
constexpr float kSpare = 1.2f;
// How near a bigger snowball may come before the bot steps aside.
constexpr float kWary = 6.f;

float BallOf(const CharacterBase& c) {
    const engine::GameObject* snow = c.objSnow.get();
    return snow && snow->activeSelf() ? snow->transform().localScale().x : 0.f;
}

// How much of the bridge is still to build, as snowball scale.
float SnowNeeded(const Bridge& b) {
    const float full = b.maxScale > 0.f ? b.maxScale : 1.f;
    const float built = b.objLand ? b.objLand->transform().localScale().z : 0.f;
    return std::max(0.f, full - built) * b.maxEnergy / full;
}
}  // namespace

engine::Vec2 AutoPilot::Steer(engine::Vec3 from, engine::Vec3 to) const {
    engine::Vec2 d{to.x - from.x, to.z - from.z};
    const float len = glm::length(d);
    return len < 1e-3f ? engine::Vec2(0.f) : d / len;
}

engine::Vec2 AutoPilot::Gather(const CharacterBase& me, engine::Vec3 pos) {
    // Run a loop through the island's free points: running is what grows the ball.
    const IsLandManager* island = me._mainIsland.get();
    if (!island || island->listPos.empty()) return {0.f, 1.f};
    if (waypointStage_ != me.curStage) {
        waypointStage_ = me.curStage;
        waypoint_ = 0;
    }
    const auto count = static_cast<int>(island->listPos.size());
    for (int tries = 0; tries < count; ++tries) {
        const engine::GameObject* p = island->listPos[static_cast<std::size_t>(waypoint_ % count)].get();
        if (p && engine::math::Distance(p->transform().position(), pos) > 1.2f)
            return Steer(pos, p->transform().position());
        waypoint_ = (waypoint_ + 1) % count;
    }
    return {0.f, 1.f};
}

engine::Vec2 AutoPilot::AvoidBigger(const CharacterBase& me, engine::Vec3 pos, engine::Vec2 wish) const {
    const float mine = BallOf(me);
    engine::Vec2 away{0.f};
    for (const auto& ref : racers_) {
        const CharacterBase* other = ref.get();
        if (!other || other == &me || !other->transMove) continue;
        const engine::Vec3 op = other->transMove->transform().position();
        const engine::Vec2 d{pos.x - op.x, pos.z - op.z};
        const float dist = glm::length(d);
        if (dist < 1e-3f || dist > kWary || BallOf(*other) <= mine) continue;
        away += d / dist * (kWary - dist);
    }
    if (glm::length(away) < 1e-3f) return wish;
    const engine::Vec2 mixed = wish + away * 1.5f;
    const float len = glm::length(mixed);
    return len < 1e-3f ? engine::Vec2(away.x, 0.f) : mixed / len;
}

engine::Vec2 AutoPilot::Decide() {
    const GameManager* gm = GameManager::ins.get();
    if (!gm || !gm->isGamePlaying) return engine::Vec2(0.f);
    if (!lookedUp_) {
        lookedUp_ = true;
        for (CharacterBase* c : engine::FindObjectsOfType<CharacterBase>(false)) racers_.emplace_back(*c);
        stick_ = engine::FindObjectOfType<engine::Joystick>();
    }
    CharacterBase* me = gm->player.get();
    if (!me || !me->transMove || me->isBlockControl || me->_isEndGame) return engine::Vec2(0.f);
    const engine::Vec3 pos = me->transMove->transform().position();
    const ConnectorManager* connectors = ConnectorManager::ins.get();
    const Bridge* bridge = connectors ? connectors->GetConnector(me->curStage, 0) : nullptr;
    if (!bridge) return {0.f, 1.f};  // The end island: straight on to the finish.

    const float ball = BallOf(*me);
    const float need = std::min(SnowNeeded(*bridge) + kSpare, me->maxScale - 0.5f);
    if (me->_isInBridge) {
        // Out of snow with land still to build: back to the island for more.
        goingBack_ = ball <= 0.f && SnowNeeded(*bridge) > 0.01f;
        return {0.f, goingBack_ ? -1.f : 1.f};
    }
    const engine::Vec3 start = bridge->transform().position() - engine::Vec3(0.f, 0.f, 1.f);
    if (goingBack_ && pos.z > start.z - 2.f) return {0.f, -1.f};  // Clear the bridge head before gathering.
    goingBack_ = false;
    if (ball < need) return AvoidBigger(*me, pos, Gather(*me, pos));
    // Line up with the lane, then walk onto the bridge.
    if (std::abs(pos.x - start.x) > 0.35f || pos.z < start.z - 0.5f)
        return AvoidBigger(*me, pos, Steer(pos, start + engine::Vec3(0.f, 0.f, 0.6f)));
    return {0.f, 1.f};
}

engine::GameObject* AutoPilot::WhatToTap() const {
    engine::GameObject* target = nullptr;
    if (const CanvasManager* cm = CanvasManager::ins.get()) {
        if (const Panel_UnlockSkin* offer = cm->panelUnlockSkin.get();
            offer && offer->gameObject().activeInHierarchy())
            target = offer->objNoThanks.get();
        else if (const engine::GameObject* home = cm->panelHome.get(); home && home->activeInHierarchy())
            if (const engine::Transform* start = home->transform().Find("BtnStart"))
                target = &start->gameObject();
    }
    if (!target || !target->activeInHierarchy()) return nullptr;
    const auto* rect = target->GetComponent<engine::RectTransform>();
    const auto* control = target->GetComponent<engine::Selectable>();
    // Only what a finger there would press: nothing covers it (the loading screen, the fade).
    if (!rect || !control || engine::UiInput::Raycast(rect->screenRect().center()) != control) return nullptr;
    return target;
}

void AutoPilot::ForgetScene() {
    racers_.clear();
    stick_ = {};
    lookedUp_ = false;
    waypoint_ = 0;
    waypointStage_ = -1;
    goingBack_ = false;
}

void AutoPilot::Update() {
    engine::PointerInput& input = engine::Engine::Current().input();
    const GameManager* gm = GameManager::ins.get();
    const std::uint64_t scene = gm ? gm->instanceId() : 0;
    if (scene != sceneOf_) {
        sceneOf_ = scene;
        ForgetScene();
    }
    // A tap is a press one frame and the release the next, where a finger would lift.
    if (tapping_) {
        input.MouseUp(tapAt_);
        tapping_ = false;
        return;
    }
    if (!fingerDown_ && !(gm && gm->isGamePlaying)) {
        const engine::GameObject* target = WhatToTap();
        lookedFor_ = target ? lookedFor_ + 1 : 0;
        if (target && lookedFor_ > framesToLook) {
            lookedFor_ = 0;
            tapAt_ = target->GetComponent<engine::RectTransform>()->screenRect().center();
            input.MouseDown(tapAt_);
            tapping_ = true;
        }
        return;
    }
    const engine::Vec2 wish = Decide();
    if (glm::length(wish) < 1e-3f) {
        if (fingerDown_) input.MouseUp(fingerHome);
        fingerDown_ = false;
        return;
    }
    if (!fingerDown_) {
        // The stick centres where the finger lands; the push comes from the next frame on.
        input.MouseDown(fingerHome);
        fingerDown_ = true;
        return;
    }
    float reach = pushRadius;
    if (const engine::Joystick* stick = stick_.get()) reach = stick->radius;
    input.MouseMove(fingerHome + wish * reach);
}

}  // namespace snowbridge
