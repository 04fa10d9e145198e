#pragma once
// CharacterEvent: sits on a character model beside its animator and takes the clips' events: the
// kick starts the finish roll, "None" parks the animator's stage, and the booster parts are shown here.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace snowbridge {

class CharacterBase;

class CharacterEvent : public engine::Component {
  public:
    engine::Ref<CharacterBase> main;
    engine::Ref<engine::GameObject> OLeft;   // Left booster effect.
    engine::Ref<engine::GameObject> ORight;  // Right booster effect.

    void Event_Kick();
    // Sets the animator's integer "stage" to -1.
    void None();
    void SetBooster(bool b);

    void OnAnimationEvent(std::string_view name) override;
};

}  // namespace snowbridge
