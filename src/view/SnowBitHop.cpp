/*
 * Works out place and size afresh each frame from the captured start and the share of time gone,
 * so the frame rate does not bend the path. OnEnable only rearms the hop; the first LateUpdate
 * after it captures the start.
 */
#include "view/SnowBitHop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

namespace snowbridge {

using engine::Vec3;

void SnowBitHop::OnEnable() {
    started_ = false;
    elapsed_ = 0.f;
}

void SnowBitHop::LateUpdate() {
    if (!started_) {
        // The spawner places and sizes the bit after showing it, so the hop starts from the first frame.
        started_ = true;
        from_ = transform().position();
        scale_ = transform().localScale();
        const float h = std::sin(glm::dot(from_, Vec3(12.9898f, 78.233f, 37.719f))) * 43758.5453f;
        // Taking off the floor leaves 0 to 1 even for a negative h, which becomes a full turn.
        const float angle = (h - std::floor(h)) * 6.2831853f;
        heading_ = {std::cos(angle), 0.f, std::sin(angle)};
    }
    if (elapsed_ >= duration) return;
    elapsed_ = std::min(duration, elapsed_ + engine::Time::deltaTime());
    const float u = duration > 0.f ? elapsed_ / duration : 1.f;
    // 4u(1 - u) is 0 at both ends and 1 at u = 0.5, so the peak is exactly `height`.
    transform().setPosition(from_ + heading_ * (distance * u) + Vec3(0.f, height * 4.f * u * (1.f - u), 0.f));
    // Full size up to u = 0.5, half size at 0.75, nothing at 1.
    const float fade = std::clamp((u - 0.5f) * 2.f, 0.f, 1.f);
    transform().setLocalScale(scale_ * (1.f - fade));
}

}  // namespace snowbridge
