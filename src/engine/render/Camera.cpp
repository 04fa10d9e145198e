#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/FindObjects.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* c : FindObjectsOfType<Camera>(false))
        if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllInOrder() {
    std::vector<Camera*> cameras;
    for (Camera* c : FindObjectsOfType<Camera>(false))
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

}  // namespace engine
