/*
 * Folds queued pointer events into one state per frame, which the free functions at the end read
 * from the current engine. BeginFrame first lets scripts add events, then clears what lasted one
 * frame, lets a waiting pointer become primary, and only then applies the queue. Apply sends each
 * event to the mouse or the touch path; both change the primary through TakePrimary and Release.
 */
#include "engine/input/PointerInput.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"

namespace engine {

// Defined here because the header only declares InputScript, and destroying the unique_ptrs in
// scripts_ needs the complete type.
PointerInput::PointerInput() = default;
PointerInput::~PointerInput() = default;

void PointerInput::Play(InputScript script) {
    scripts_.push_back(std::make_unique<InputScript>(std::move(script)));
}

void PointerInput::BeginFrame() {
    if (!scripts_.empty()) {
        const double now = Engine::HasCurrent() ? Engine::Current().clock().unscaledTime : 0.0;
        // By index and up to the count at the start: a script line may start another script.
        const std::size_t playing = scripts_.size();
        // A script added during this loop sits past the count and gets its first Pump next frame;
        // being on the heap, the running one stays put if scripts_ reallocates.
        for (std::size_t i = 0; i < playing; ++i) scripts_[i]->Pump(*this, now);
        std::erase_if(scripts_, [](const auto& s) { return s->finished(); });
    }

    down_ = false;
    up_ = false;
    liftedThisFrame_ = false;
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2{0.f};
    }
    // A finger still down after the primary lifted takes over, as a fresh press.
    if (!primary_) {
        // Ended touches are gone by now, so front() is the finger that went down first. The mouse
        // comes only after the fingers. If this frame's queue lifts the new primary, down and up
        // both show.
        if (!touches_.empty())
            TakePrimary(touches_.front().fingerId, touches_.front().position);
        else if (mouseHeld_)
            TakePrimary(PointerEvent::kMouse, mousePosition_);
    }

    applying_.swap(queue_);
    for (const PointerEvent& e : applying_) Apply(e);
    applying_.clear();
}

void PointerInput::Apply(const PointerEvent& e) {
    if (e.pointer == PointerEvent::kMouse)
        ApplyMouse(e);
    else if (e.pointer >= 0)
        ApplyTouch(e);
}

void PointerInput::TakePrimary(int pointer, Vec2 position) {
    primary_ = pointer;
    down_ = true;
    position_ = position;
    pressPosition_ = position;
}

// Leaves down_ and pressPosition_ alone, so a tap within one frame reports both edges and where it
// began.
void PointerInput::Release(Vec2 position) {
    primary_.reset();
    up_ = true;
    liftedThisFrame_ = true;
    position_ = position;
}

void PointerInput::ApplyMouse(const PointerEvent& e) {
    const bool isPrimary = primary_ == PointerEvent::kMouse;
    PointerEvent::Action action = e.action;
    // A second down while held, or an up without a down, still carries a position, so it counts as
    // a move.
    if (action == PointerEvent::Action::Down && mouseHeld_) action = PointerEvent::Action::Move;
    if (action == PointerEvent::Action::Up && !mouseHeld_) action = PointerEvent::Action::Move;
    mousePosition_ = e.position;
    switch (action) {
        case PointerEvent::Action::Down:
            mouseHeld_ = true;
            if (!primary_ && !liftedThisFrame_ && !AnyTouchHeld())
                TakePrimary(PointerEvent::kMouse, e.position);
            else if (!primary_)
                position_ = e.position;
            break;
        case PointerEvent::Action::Move:
            if (isPrimary || !primary_) position_ = e.position;
            break;
        case PointerEvent::Action::Up:
            mouseHeld_ = false;
            if (isPrimary)
                Release(e.position);
            else if (!primary_)
                position_ = e.position;
            break;
    }
}

bool PointerInput::AnyTouchHeld() const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase != TouchPhase::Ended; });
}

Touch* PointerInput::Held(int finger) {
    for (Touch& t : touches_)
        if (t.fingerId == finger && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

void PointerInput::ApplyTouch(const PointerEvent& e) {
    const auto ignored = std::find(ignored_.begin(), ignored_.end(), e.pointer);
    if (ignored != ignored_.end()) {
        if (e.action == PointerEvent::Action::Up) ignored_.erase(ignored);
        return;
    }
    Touch* t = Held(e.pointer);
    // Held skips Ended touches, so a finger that lifts and returns within one frame gets a second
    // entry with the same id. A down for a finger already held falls through and acts as a move.
    if (e.action == PointerEvent::Action::Down && !t) {
        if (!multiTouch_ && AnyTouchHeld()) {
            ignored_.push_back(e.pointer);
            return;
        }
        touches_.push_back(Touch{e.pointer, e.position, Vec2{0.f}, TouchPhase::Began});
        // After a lift in this frame the new finger is only listed, and has to wait for a later
        // BeginFrame to become primary.
        if (!primary_ && !liftedThisFrame_) TakePrimary(e.pointer, e.position);
        return;
    }
    // A move or an up of a finger that is not down has nothing to act on.
    if (!t) return;
    const bool isPrimary = primary_ == e.pointer;
    if (e.position != t->position) {
        // Sums the moves of the frame: from x 10 to 14 and back to 11 gives 4 - 3 = 1. Began is
        // kept, since only Stationary turns to Moved.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    }
    if (e.action == PointerEvent::Action::Up) {
        t->phase = TouchPhase::Ended;
        if (isPrimary) Release(e.position);
    } else if (isPrimary) {
        position_ = e.position;
    }
}

namespace Input {
bool GetMouseButtonDown(int button) {
    return button == 0 && Engine::Current().input().pointerDown();
}
bool GetMouseButton(int button) {
    return button == 0 && Engine::Current().input().pointerHeld();
}
bool GetMouseButtonUp(int button) {
    return button == 0 && Engine::Current().input().pointerUp();
}
Vec3 mousePosition() {
    const Vec2 p = Engine::Current().input().pointerPosition();
    return {p.x, p.y, 0.f};
}
int touchCount() {
    return static_cast<int>(Engine::Current().input().touches().size());
}
Touch GetTouch(int index) {
    const auto& touches = Engine::Current().input().touches();
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size())
        throw std::out_of_range("Input::GetTouch(" + std::to_string(index) + ") with " +
                                std::to_string(touches.size()) + " touches");
    return touches[static_cast<std::size_t>(index)];
}
bool multiTouchEnabled() {
    return Engine::Current().input().multiTouchEnabled();
}
void setMultiTouchEnabled(bool enabled) {
    Engine::Current().input().setMultiTouchEnabled(enabled);
}
}  // namespace Input

}  // namespace engine
