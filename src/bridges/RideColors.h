#pragma once
// Ride bridges show their racer's colour by switching between per-racer variants.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace snowbridge {

inline void ShowOnlyVariant(const std::vector<engine::Ref<engine::MeshRenderer>>& variants, int id) {
    for (const auto& r : variants)
        if (engine::MeshRenderer* m = r.get()) m->gameObject().SetActive(false);
    if (id >= 0 && id < static_cast<int>(variants.size()))
        if (engine::MeshRenderer* m = variants[static_cast<std::size_t>(id)].get())
            m->gameObject().SetActive(true);
}

}  // namespace snowbridge
