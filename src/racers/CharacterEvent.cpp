/*
 * Links the animator's events to the racer: OnAnimationEvent matches the name, Event_Kick calls
 * the racer's OnKick to set the snowball rolling, and other unknown names are ignored.
 */
#include "racers/CharacterEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "racers/CharacterBase.h"

namespace snowbridge {

void CharacterEvent::Event_Kick() {
    if (CharacterBase* racer = main.get()) racer->OnKick();
}

void CharacterEvent::None() {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->SetInteger("stage", -1);
}

// Either side may be unset; the other still switches.
void CharacterEvent::SetBooster(bool b) {
    if (engine::GameObject* left = OLeft.get()) left->SetActive(b);
    if (engine::GameObject* right = ORight.get()) right->SetActive(b);
}

void CharacterEvent::OnAnimationEvent(std::string_view name) {
    if (name == "Event_Kick")
        Event_Kick();
    else if (name == "None")
        None();
}

}  // namespace snowbridge
