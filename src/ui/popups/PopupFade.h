#pragma once
// PopupFade: a popup's look follows its animator: it fades and grows in while the "Show" state plays
// and fades out while "Hide" plays; before either it is not seen.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace snowbridge::PopupSystem {

class PopupFade : public engine::Component {
  public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::GameObject> box;  // Grows from 90 percent while showing.

  protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    void Apply();
};

}  // namespace snowbridge::PopupSystem
