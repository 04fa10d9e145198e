/*
 * Plays a shell from one clock, elapsed_. Awake records the sparks' directions and scales,
 * OnEnable rewinds the clock, and LateUpdate advances it and calls Place, which works out
 * visibility, positions and fade afresh from the time.
 */
#include "view/FireworkBurst.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

namespace snowbridge {

using engine::Vec3;

// Each limit belongs to the later phase: with the default times the burst starts at 0.3 and Done
// at 1.3 seconds.
FireworkBurst::Phase FireworkBurst::phase() const {
    if (elapsed_ < delay) return Phase::Waiting;
    if (elapsed_ < delay + riseTime) return Phase::Rising;
    if (elapsed_ < duration()) return Phase::Bursting;
    return Phase::Done;
}

void FireworkBurst::Awake() {
    sparks_.clear();
    if (engine::GameObject* b = burst.get())
        for (engine::Transform* child : b->transform().children()) {
            // A spark built at the origin has no way out of its own and keeps the upward default.
            Spark s{child->gameObject(), {0.f, 1.f, 0.f}, child->localScale()};
            // Built where it flies to with the full spread: its way out and how fast it goes.
            if (glm::length(child->localPosition()) > 1e-5f) s.direction = child->localPosition();
            sparks_.push_back(s);
        }
}

void FireworkBurst::OnEnable() {
    elapsed_ = 0.f;
    Place(0.f);
}

void FireworkBurst::LateUpdate() {
    if (elapsed_ > duration()) return;
    elapsed_ += engine::Time::deltaTime();
    // The step that passes the end still places once, in phase Done, which hides the rocket and
    // the burst.
    Place(elapsed_);
}

void FireworkBurst::Place(float elapsed) {
    // phase() reads elapsed_, not the argument, so elapsed_ must be set before the call.
    const Phase now = phase();
    const float side = transform().position().x < 0.f ? -1.f : 1.f;
    const Vec3 top = burstAt + Vec3(side * lean, 0.f, 0.f);
    if (engine::GameObject* r = rocket.get()) {
        r->SetActive(now == Phase::Rising);
        if (now == Phase::Rising) {
            // Fast off the ground, slowing towards the top.
            const float u = riseTime > 0.f ? (elapsed - delay) / riseTime : 1.f;
            // Halfway through the rise the rocket is already at three quarters of the height.
            r->transform().setLocalPosition(top * (1.f - (1.f - u) * (1.f - u)));
        }
    }
    engine::GameObject* b = burst.get();
    if (b) {
        b->SetActive(now == Phase::Bursting);
        b->transform().setLocalPosition(top);
    }
    if (now != Phase::Bursting) return;
    const float u = burstTime > 0.f ? std::clamp((elapsed - delay - riseTime) / burstTime, 0.f, 1.f) : 1.f;
    // Cubic easing: at half the burst time the sparks have covered 0.875 of their way.
    const float out = 1.f - (1.f - u) * (1.f - u) * (1.f - u);
    for (Spark& s : sparks_)
        if (engine::GameObject* g = s.object.get()) {
            g->transform().setLocalPosition(s.direction * (spread * out) - Vec3(0.f, sag * u * u, 0.f));
            g->transform().setLocalScale(s.scale * (1.f - 0.6f * u));
        }
    // Bright at first, then gone: the last third of the burst fades out.
    const float alpha = std::clamp((1.f - u) * 3.f, 0.f, 1.f);
    for (const std::shared_ptr<engine::Material>& ink : inks) ink->color.a = alpha;
}

}  // namespace snowbridge
