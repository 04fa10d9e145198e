#pragma once
// SwitchScene: covers a change of scene with a short fade of a full-screen overlay and runs the change
// in the middle of it. Lives across scene loads; the first one made stays, a later copy removes its
// object.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/util/SingletonComponent.h"

namespace snowbridge {

class SwitchScene : public engine::SingletonComponent<SwitchScene> {
  public:
    static constexpr float kFade = 0.3f;
    static constexpr float kHold = 0.1f;

    engine::Ref<engine::CanvasGroup> canvas;

    SwitchScene() { isDontDestroy = true; }

    // Runs the fade transition with `c` in the middle.
    void LoadScene(std::function<void()> c);
    engine::Sequence ie_SwitchScene(std::function<void()> c);
    // Covering, in the middle or uncovering: the overlay shows or takes touches.
    bool busy() const;

  protected:
    void Awake() override;
};

}  // namespace snowbridge
