/*
 * Compares each target with the mode and calls SetActive only on a difference, skipping targets
 * that are gone.
 */
#include "devtools/DeveloperOnly.h"

#include "devtools/DeveloperMode.h"

namespace snowbridge {

void DeveloperOnly::Apply() {
    const bool on = DeveloperMode::IsOn();
    for (const auto& target : targets)
        if (engine::GameObject* t = target.get(); t && t->activeSelf() != on) t->SetActive(on);
}

}  // namespace snowbridge
