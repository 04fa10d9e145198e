#pragma once
// PointerInput: the mouse's left button and the fingers on the screen, frame by frame.
//
// A backend (the window) or a script pushes events at any time; they queue up and are applied, in
// the order they came, when the engine calls BeginFrame, before the frame's fixed steps. Events
// pushed during a frame count for the next one. Playing InputScripts push theirs at the start of
// BeginFrame, so a script line lands in the frame it names.
//
// The primary pointer is what game code reads through Input::GetMouseButton*(0) and mousePosition():
//   - the first finger that goes down while no pointer is primary becomes it (the left mouse button
//     when it goes down while no finger is down) and keeps it until it lifts;
//   - down this frame, held, up this frame; a down and an up in the same frame count as both, with
//     held false;
//   - at most one press per frame: when the primary lifts while other fingers are still down, the
//     first of them (in the order they went down) becomes primary on the next frame, reported as a
//     new down at its position;
//   - its position is that of the primary, or, while nothing is held, where the primary lifted or
//     the mouse last moved.
// Touches are listed in the order their fingers went down; a finger that lifted stays in the list,
// Ended, for the frame it lifted. With multi-touch off, fingers that go down while another is down
// are ignored until they lift.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

namespace engine {

class InputScript;

class PointerInput {
  public:
    PointerInput();
    ~PointerInput();
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    void Push(const PointerEvent& event) { queue_.push_back(event); }
    void MouseDown(Vec2 p) { Push({PointerEvent::Action::Down, PointerEvent::kMouse, p}); }
    void MouseMove(Vec2 p) { Push({PointerEvent::Action::Move, PointerEvent::kMouse, p}); }
    void MouseUp(Vec2 p) { Push({PointerEvent::Action::Up, PointerEvent::kMouse, p}); }
    void TouchDown(int finger, Vec2 p) { Push({PointerEvent::Action::Down, finger, p}); }
    void TouchMove(int finger, Vec2 p) { Push({PointerEvent::Action::Move, finger, p}); }
    void TouchUp(int finger, Vec2 p) { Push({PointerEvent::Action::Up, finger, p}); }

    // Applies the queued events; the engine calls it once per frame.
    void BeginFrame();

    // Runs a script from the next frame on, until its last line has been pushed.
    void Play(InputScript script);
    std::size_t playingScripts() const { return scripts_.size(); }

    bool pointerDown() const { return down_; }
    bool pointerHeld() const { return primary_.has_value(); }
    bool pointerUp() const { return up_; }
    Vec2 pointerPosition() const { return position_; }
    // Where the primary pointer's current press went down (its last press once it is up), even if
    // it moved on within the same frame.
    Vec2 pressPosition() const { return pressPosition_; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool mouseHeld() const { return mouseHeld_; }

    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

  private:
    void Apply(const PointerEvent& e);
    void ApplyMouse(const PointerEvent& e);
    void ApplyTouch(const PointerEvent& e);
    Touch* Held(int finger);
    bool AnyTouchHeld() const;
    void TakePrimary(int pointer, Vec2 position);
    void Release(Vec2 position);

    std::vector<PointerEvent> queue_;
    std::vector<PointerEvent> applying_;
    std::vector<Touch> touches_;
    std::vector<int> ignored_;
    std::vector<std::unique_ptr<InputScript>> scripts_;
    std::optional<int> primary_;
    bool down_ = false;
    bool up_ = false;
    bool liftedThisFrame_ = false;
    bool mouseHeld_ = false;
    bool multiTouch_ = true;
    Vec2 position_{0.f};
    Vec2 pressPosition_{0.f};
    Vec2 mousePosition_{0.f};
};

// What game code reads. Button 0 is the primary pointer; other buttons are never pressed.
namespace Input {
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
Vec3 mousePosition();
int touchCount();
// The touch at `index` (0 to touchCount() - 1); throws std::out_of_range otherwise.
Touch GetTouch(int index);
bool multiTouchEnabled();
void setMultiTouchEnabled(bool enabled);
}  // namespace Input

}  // namespace engine
