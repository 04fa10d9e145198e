#pragma once
// Joystick: a floating on-screen stick. It centres where the primary pointer goes down and, while the
// pointer is held, reports the knob's offset from that centre over `radius` screen pixels, clamped to
// the unit circle: Horizontal() and Vertical() in [-1, 1], (0, 1) pushed up, (1, 0) pushed right.
// While the pointer is up it reports zero.
//
// A bot or a script can hold the stick instead: SetInput(v) feeds a vector that takes precedence over
// the pointer until ClearInput(). Readings are the same for every reader of a frame, whatever the order
// of the updates, because the stick looks at the pointer the first time it is asked in a frame.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Joystick : public Component {
  public:
    // Screen pixels from the centre to full deflection.
    float radius = 100.f;

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    // Both axes, never longer than 1.
    Vec2 Direction() const;

    // Holds the stick at `input` (clamped to the unit circle) until ClearInput.
    void SetInput(Vec2 input);
    void ClearInput() { fed_ = false; }
    bool isFed() const { return fed_; }
    // The pointer is holding the stick, or a vector is fed.
    bool isHeld() const;

    // Where the pointer went down, screen pixels; the knob's place is center() + Direction() * radius.
    Vec2 center() const;

    void Update() override { Track(); }

  private:
    // Follows the primary pointer once per frame.
    void Track() const;

    bool fed_ = false;
    Vec2 input_{0.f};
    mutable std::int64_t trackedFrame_ = -1;
    mutable bool pointerHeld_ = false;
    mutable Vec2 center_{0.f};
    mutable Vec2 pointer_{0.f};
};

}  // namespace engine
