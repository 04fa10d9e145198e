#pragma once
// JoystickView: shows the on-screen stick while a finger holds it in a race: the base centred where
// the finger went down and the knob where the stick points, clamped to the base's rim. It lives on a
// canvas of its own and converts the stick's screen pixels to that canvas's units. Nothing shows
// while a bot or a script feeds the stick, nor while no race is running (the home screen's taps).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace snowbridge {

class JoystickView : public engine::Component {
  public:
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::Canvas> canvas;
    // Shown and hidden as a whole; holds the base and the knob.
    engine::Ref<engine::GameObject> stick;
    engine::Ref<engine::RectTransform> base;
    engine::Ref<engine::RectTransform> knob;
    // The knob's width over the base's.
    float knobShare = 0.42f;

    // Whether the stick is on screen now.
    bool showing() const;

  protected:
    void LateUpdate() override;
};

}  // namespace snowbridge
