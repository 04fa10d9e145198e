/*
 * Shows the stair's steps as the front of the land reaches them.
 */
#include "bridges/Bridge_NormalStair.h"

namespace snowbridge {

void Bridge_NormalStair::AfterFeeding() {
    engine::GameObject* front = trigger.get();
    if (!front) return;
    const float reach = front->transform().position().z;
    // Half a unit is taken off the step's centre: one at z 4 appears once the front reaches 3.5.
    for (const auto& ref : listCube)
        if (engine::GameObject* cube = ref.get())
            if (cube->transform().position().z - 0.5f <= reach) cube->SetActive(true);
}

}  // namespace snowbridge
