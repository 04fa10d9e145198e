#pragma once
// SettingSwitch: the look of an on/off switch: a track tinted by the state (on the track's image,
// which the settings panel tints) and a round knob that sits at the right end when on, at the left when
// off, sliding there in a moment.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace snowbridge {

class SettingSwitch : public engine::Component {
  public:
    static constexpr float kSlideSeconds = 0.12f;

    engine::Ref<engine::RectTransform> knob;
    float travel = 50.f;  // How far the knob sits from the middle, canvas units.

    // Jumps to the state when `slide` is false (a panel opening), else slides there.
    void Show(bool on, bool slide);
    bool isOn() const { return on_; }

  protected:
    void Update() override;

  private:
    float Target() const { return on_ ? travel : -travel; }
    bool on_ = false;
};

}  // namespace snowbridge
