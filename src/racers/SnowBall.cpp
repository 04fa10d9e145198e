/*
 * Compares two racers' snowball sizes on contact and calls GetHit on the loser, passing the other
 * side's transform. Touching a racer's body and touching its ball follow the same rules; only the
 * way to the other racer differs.
 */
#include "racers/SnowBall.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Const.h"
#include "racers/CharacterBase.h"

namespace snowbridge {

namespace {

float SnowScale(const CharacterBase& racer) {
    const engine::GameObject* snow = racer.objSnow.get();
    return snow ? snow->transform().localScale().x : 0.f;
}

}  // namespace

void SnowBall::OnTriggerEnter(engine::Collider& other) {
    CharacterBase* own = _main.get();
    if (!own) return;
    // Pointers below live for this call only: a hit may change anything after it.
    if (other.CompareTag(Tags::PLAYER)) {
        CharacterBase* racer = other.gameObject().GetComponentInParent<CharacterBase>();
        if (!racer || racer == own) return;
        // CheckPlayerBehind can cancel the hit only when the other racer is not the player, whose
        // id is 0.
        if (racer->idCharacter != 0 && own->CheckPlayerBehind()) return;
        const bool isSound = own->idCharacter == 0 || racer->idCharacter == 0;
        // With 1.5 against 3 the owner of this ball falls. A racer without a snow object counts as
        // 0, so it loses to any larger ball.
        if (SnowScale(*own) < SnowScale(*racer))
            own->GetHit(racer->transform(), isSound);
        else
            racer->GetHit(own->transform(), isSound);
    } else if (other.CompareTag("SnowBall")) {
        SnowBall* ball = other.GetComponent<SnowBall>();
        CharacterBase* racer = ball ? ball->_main.get() : nullptr;
        if (!racer || racer == own) return;
        if (racer->idCharacter != 0 && own->CheckPlayerBehind()) return;
        const bool isSound = own->idCharacter == 0 || racer->idCharacter == 0;
        if (SnowScale(*own) < SnowScale(*racer))
            own->GetHit(other.transform(), isSound);
        else
            racer->GetHit(own->transform(), isSound);
    }
}

}  // namespace snowbridge
