/*
 * Sets the starting screens once, overriding their saved active states and skipping a panel whose
 * reference is empty.
 */
#include "ui/UINavigation.h"

namespace snowbridge {

void UINavigation::Awake() {
    if (engine::GameObject* o = HomePanel.get()) o->SetActive(true);
    if (engine::GameObject* o = SettingPanel.get()) o->SetActive(false);
    if (engine::GameObject* o = SkinPanel.get()) o->SetActive(false);
}

}  // namespace snowbridge
