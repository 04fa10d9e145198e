#pragma once
// Selectable: a UI control that the pointer can press (button, toggle, input field). UiInput presses
// it when a press lands on one of its graphics, and clicks it when the press is released over it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Selectable : public Component {
  public:
    bool interactable = true;
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable itself, enabled, active, and in no canvas group that forbids it.
    bool IsInteractable() const;
    // Held down by the pointer right now.
    bool pressed() const { return pressed_; }
    // The colour multiplier of the current state, for the graphics of the control.
    Vec4 stateColor() const;

    void SetPressed(bool pressed) { pressed_ = pressed; }
    // A completed press and release. Does nothing on a control that is not interactable.
    void Click();

  protected:
    virtual void OnClick() {}
    void OnDisable() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};

}  // namespace engine
