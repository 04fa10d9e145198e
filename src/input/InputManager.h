#pragma once
// InputManager: turns the primary pointer into touch, start of drag, dragging, end of drag and tap,
// once a frame, and publishes them. One per run, kept across scene loads; a second one removes itself.
//
// While the global settings' popup flag is up, a touch ends at once (with a tap, or an end of drag),
// so nothing under a popup is dragged or pressed past the frame its finger went down.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/util/Event.h"
#include "input/INPUT_STATE.h"

namespace snowbridge {

class HandleInput;

class InputManager : public engine::Component {
  public:
    using InputEvent = engine::Event<>;
    using InputEvent2 = engine::Event<engine::Vec3>;  // The pointer in screen pixels, y up, z 0.

    engine::Ref<HandleInput> input;
    INPUT_STATE inputState = INPUT_STATE::FREE;
    InputEvent OnStartDrag;
    InputEvent2 OnTouch;
    InputEvent2 OnTap;
    InputEvent2 OnDraging;
    InputEvent2 OnFinishDrag;
    float dragThreshold = 24.f;  // Screen pixels.
    float dragThresholdSqr = 0.f;
    engine::Vec3 touchPos{0.f};

    // One frame of recognition; Update runs it.
    void Recognise();

  protected:
    void Awake() override;
    void Update() override { Recognise(); }
    void OnDestroy() override;
};

}  // namespace snowbridge
