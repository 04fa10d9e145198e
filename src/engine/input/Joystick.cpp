#include "engine/input/Joystick.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/PointerInput.h"

namespace engine {

namespace {

Vec2 ClampToUnitCircle(Vec2 v) {
    const float length = glm::length(v);
    return length > 1.f ? v / length : v;
}

}  // namespace

void Joystick::SetInput(Vec2 input) {
    fed_ = true;
    input_ = ClampToUnitCircle(input);
}

void Joystick::Track() const {
    const std::int64_t frame = Time::frameCount();
    if (frame == trackedFrame_) return;
    trackedFrame_ = frame;
    const PointerInput& input = Engine::Current().input();
    const bool wasHeld = pointerHeld_;
    pointerHeld_ = isActiveAndEnabled() && input.pointerHeld();
    pointer_ = input.pointerPosition();
    // A fresh press, or a press already going on when the stick first looks, puts the centre where
    // the finger went down, so a press that moved within its first frame still steers.
    if (pointerHeld_ && (input.pointerDown() || !wasHeld)) center_ = input.pressPosition();
}

Vec2 Joystick::Direction() const {
    if (fed_) return input_;
    Track();
    if (!pointerHeld_ || radius <= 0.f) return Vec2{0.f};
    return ClampToUnitCircle((pointer_ - center_) / radius);
}

bool Joystick::isHeld() const {
    if (fed_) return true;
    Track();
    return pointerHeld_;
}

Vec2 Joystick::center() const {
    Track();
    return center_;
}

}  // namespace engine
