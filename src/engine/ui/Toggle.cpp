/*
 * Both setters go through ShowState, so the graphic follows the stored value; setting the current
 * value through setIsOn does nothing.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

}  // namespace engine
