#pragma once
// Toggle: an on/off switch that flips when clicked. Its graphic (the check mark) is enabled while on.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
  public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Tells the listeners only when the value changes.
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

  protected:
    void Awake() override { ShowState(); }
    void OnClick() override { setIsOn(!isOn_); }

  private:
    void ShowState();
    bool isOn_ = true;
};

}  // namespace engine
