/*
 * Decides whether a control responds and how it is coloured. Both stateColor and Click ask
 * IsInteractable afresh, so the disabled colour wins even while the control is pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/CallbackGuard.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

Vec4 Selectable::stateColor() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : Vec4{1.f};
}

void Selectable::Click() {
    if (IsInteractable()) CallbackGuard::Run(*this, "OnClick", [this] { OnClick(); });
}

}  // namespace engine
