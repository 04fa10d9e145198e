#include "engine/render/Camera.h"

#include "engine/core/FindObjects.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* c : FindObjectsOfType<Camera>(false))
        if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

}  // namespace engine
