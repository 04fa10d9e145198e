#include "ui/SettingSwitch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"

namespace snowbridge {

void SettingSwitch::Show(bool on, bool slide) {
    on_ = on;
    if (!slide)
        if (engine::RectTransform* k = knob.get()) k->anchoredPosition.x = Target();
}

void SettingSwitch::Update() {
    engine::RectTransform* k = knob.get();
    if (!k) return;
    const float target = Target();
    float& x = k->anchoredPosition.x;
    if (x == target) return;
    // Real time: the panel works the same while the game is held.
    const float step = 2.f * travel / kSlideSeconds * engine::Time::unscaledDeltaTime();
    x = std::abs(target - x) <= step ? target : x + std::copysign(step, target - x);
}

}  // namespace snowbridge
