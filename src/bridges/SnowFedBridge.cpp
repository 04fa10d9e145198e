/*
 * Turns the snow of the racer that owns the bridge into length of land. Enabling measures the gap
 * and sets the price of a unit of length; entering the trigger stores the racer and its ball, the
 * update feeds from them, and leaving clears both. Feeding compares the length wanted now with
 * curScale, the length already paid for, and charges only the difference.
 */
#include "bridges/SnowFedBridge.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Const.h"

namespace snowbridge {

template <class TMaxSize>
void SnowFedBridge<TMaxSize>::OnEnable() {
    if (rules_.laneCheck) Bridge::OnEnable();
    _isTrigger = false;
    engine::GameObject* land = objLand.get();
    engine::GameObject* end = endPos.get();
    if (!land || !end) return;
    const engine::Vec3 from = land->transform().position();
    const engine::Vec3 to = end->transform().position();
    if constexpr (std::is_same_v<TMaxSize, float>) {
        _maxSize = engine::math::Distance(from, to);
    } else {
        _maxSize = to - from;
    }
    // A gap of 12 with maxEnergy 6 costs 0.5 snow per unit; a gap of zero or less gets a price of
    // 0.
    maxScale = Gap();
    ratioConvert = maxScale > 0.f ? maxEnergy / maxScale : 0.f;
}

template <class TMaxSize>
float SnowFedBridge<TMaxSize>::Gap() const {
    if constexpr (std::is_same_v<TMaxSize, float>) {
        return _maxSize;
    } else {
        return _maxSize.z;
    }
}

template <class TMaxSize>
void SnowFedBridge<TMaxSize>::Update() {
    if (!_isTrigger) return;
    CharacterBase* racer = _characterConnect.get();
    if (!racer || racer->idCharacter != idCharacter) return;
    // A ride that starts inside this bridge's volume has taken the racer over: its snow is not this
    // bridge's any more, and a ball broken here would stop the ride's tween with the racer on it.
    if (racer->isBlockControl) return;
    Feed(*racer);
    AfterFeeding();
}

template <class TMaxSize>
void SnowFedBridge<TMaxSize>::Feed(CharacterBase& racer) {
    engine::GameObject* snow = snowBall.get();
    engine::GameObject* land = objLand.get();
    // A gap of no length has nothing to build (and would divide by zero).
    if (!snow || !land || Gap() <= 0.f) return;
    engine::Vec3 ahead = engine::math::Forward();
    if (!rules_.worldForward)
        if (engine::GameObject* body = racer.transRotate.get()) ahead = body->transform().forward();
    // With a gap of 12, the ball 3 beyond the land's origin and 0.5 of look-ahead along z, the
    // length wanted is 3.5; if 3.2 is built, 0.3 is charged.
    const engine::Vec3 d =
        snow->transform().position() - land->transform().position() + ahead * rules_.lookAhead;
    _tmpSize = d;
    _tmpScale = std::min(d.z / Gap() * maxScale, maxScale);
    if (_tmpScale <= curScale) return;
    // Payment comes before growth: when it is refused, curScale stays put and the same stretch is
    // asked for again next frame.
    if (!racer.DegSizeSnowBall((_tmpScale - curScale) * ratioConvert)) return;
    curScale = std::min(_tmpScale, Gap());
    land->transform().setLocalScale(_sizeScale + engine::Vec3(0.f, 0.f, curScale));
}

template <class TMaxSize>
CharacterBase* SnowFedBridge<TMaxSize>::Owner(engine::Collider& other) const {
    if (!other.CompareTag(Tags::PLAYER)) return nullptr;
    CharacterBase* racer = other.gameObject().GetComponentInParent<CharacterBase>();
    return racer && racer->idCharacter == idCharacter ? racer : nullptr;
}

template <class TMaxSize>
void SnowFedBridge<TMaxSize>::OnTriggerEnter(engine::Collider& other) {
    CharacterBase* racer = Owner(other);
    if (!racer) return;
    _isTrigger = true;
    snowBall = racer->objSnow;
    _characterConnect = racer;
    // Racer 0 is snapped to the bridge's x and keeps its y and z; other racers are not moved.
    if (racer->idCharacter == 0)
        if (engine::GameObject* mover = racer->transMove.get()) {
            engine::Vec3 p = mover->transform().position();
            p.x = transform().position().x;
            mover->transform().setPosition(p);
        }
    racer->EnterBridge(rules_.enterStage);
}

template <class TMaxSize>
void SnowFedBridge<TMaxSize>::OnTriggerExit(engine::Collider& other) {
    CharacterBase* racer = Owner(other);
    if (!racer) return;
    // For a bridge at z 20, an exit at 20.5 is a retreat and one at 32 a crossing.
    const bool farSide = other.transform().position().z > transform().position().z + 1.f;
    _isTrigger = false;
    if (farSide) Cross(*racer);
    racer->LeaveBridge(!rules_.keepsRacerState);
    snowBall.reset();
    _characterConnect.reset();
}

template <class TMaxSize>
void SnowFedBridge<TMaxSize>::Cross(CharacterBase& racer) {
    // The solid collider is looked up on the land's first child, so whatever builds the land must
    // keep it there.
    if (engine::GameObject* land = objLand.get())
        if (land->transform().childCount() > 0)
            if (auto* solid = land->transform().GetChild(0).gameObject().GetComponent<engine::Collider>())
                solid->setEnabled(false);
    if (auto* volume = GetComponent<engine::Collider>()) volume->setEnabled(false);
    racer.SetStage(stepNext);
}

// The header declares both instantiations extern, so they must be emitted here; another TMaxSize
// needs a line in both places.
template class SnowFedBridge<float>;
template class SnowFedBridge<engine::Vec3>;

}  // namespace snowbridge
