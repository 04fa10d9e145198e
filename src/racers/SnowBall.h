#pragma once
// SnowBall: the trigger volume of a racer's snowball. When it meets another racer or another snowball
// it decides who is knocked over: the owner of the smaller snowball (both, when they are equal, since
// each of the two volumes decides for itself).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace snowbridge {

class CharacterBase;

class SnowBall : public engine::Component {
  public:
    engine::Ref<CharacterBase> _main;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace snowbridge
