/*
 * Copies the target's world position here, keeping the last one when the target is null.
 */
#include "view/ObjectFollower.h"

#include "engine/core/GameObject.h"

namespace snowbridge {

void ObjectFollower::LateUpdate() {
    if (const engine::GameObject* target = transFollower.get())
        transform().setPosition(target->transform().position());
}

}  // namespace snowbridge
