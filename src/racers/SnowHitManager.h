#pragma once
// SnowHitManager: sprays bits of snow around a big rolling snowball, a burst of two to four bits every
// quarter of a second while the snowball is above scale 2 and rolling.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/sequence/Sequence.h"

namespace snowbridge {

class CharacterBase;

class SnowHitManager : public engine::Component {
  public:
    engine::Ref<CharacterBase> character;
    engine::TemplatePtr objSnowHit;
    engine::Ref<engine::GameObject> transParent;  // Whose scale is tested (the snowball).
    engine::Ref<engine::GameObject> transRoot;    // Centre of the spray.
    engine::Ref<engine::GameObject> transNeo;     // A point on the snowball's surface: the spray radius.

  protected:
    void OnEnable() override;

  private:
    engine::Sequence ie_Spray();
    void SprayOne();
};

}  // namespace snowbridge
