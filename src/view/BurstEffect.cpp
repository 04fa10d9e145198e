#include "view/BurstEffect.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

namespace snowbridge {

using engine::Vec3;

void BurstEffect::Awake() {
    bits_.clear();
    for (engine::Transform* child : transform().children()) {
        Bit bit{child->gameObject(), child->localPosition(), child->localScale(), {0.f, 1.f, 0.f}};
        // Out from the origin and a little up, so bits laid flat still rise before they fall.
        const Vec3 out = bit.position + Vec3(0.f, 0.25f * glm::length(bit.position), 0.f);
        if (glm::length(out) > 1e-4f) bit.direction = glm::normalize(out);
        bits_.push_back(bit);
    }
}

void BurstEffect::OnEnable() {
    elapsed_ = 0.f;
    for (Bit& bit : bits_)
        if (engine::GameObject* g = bit.object.get()) g->SetActive(true);
    Place(0.f);
}

void BurstEffect::LateUpdate() {
    if (elapsed_ >= duration) return;
    elapsed_ += engine::Time::deltaTime();
    Place(elapsed_);
    if (elapsed_ < duration) return;
    for (Bit& bit : bits_)
        if (engine::GameObject* g = bit.object.get()) g->SetActive(false);
}

void BurstEffect::Place(float elapsed) {
    const float u = duration > 0.f ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
    // Fast out, slowing down, as if the air held the bits back.
    const float out = 1.f - (1.f - u) * (1.f - u);
    const float shrink = 1.f - u * u;
    for (Bit& bit : bits_) {
        engine::GameObject* g = bit.object.get();
        if (!g) continue;
        g->transform().setLocalPosition(bit.position + bit.direction * (spread * out) -
                                        Vec3(0.f, gravity * u * u, 0.f));
        g->transform().setLocalScale(bit.scale * shrink);
    }
}

}  // namespace snowbridge
