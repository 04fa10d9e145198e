#pragma once
// UiInput: presses and clicks the UI controls under the primary pointer. Every frame, on a press it
// finds the top-most graphic that catches presses under the pointer (canvases in drawing order,
// the last drawn first) and presses the control it belongs to; a graphic with no control, or one in
// a group that does not block, is skipped or swallows the press as it says. On release over the same
// control the control is clicked. One UiInput serves every canvas; more do no harm. A press anywhere but on
// the focused input field ends its edit.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class UiInput : public Component {
  public:
    // The control that a press at `screen` (pixels, y up) would reach, or nullptr when it lands on no
    // control (or on a graphic that swallows it).
    static Selectable* Raycast(Vec2 screen);
    // Whether a press at `screen` lands on any graphic that catches presses (so the game below should
    // not take it).
    static bool IsOverUi(Vec2 screen);

    Selectable* pressedControl() const { return pressed_.get(); }

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    static inline Ref<UiInput> server_;
    Ref<Selectable> pressed_;
};

}  // namespace engine
