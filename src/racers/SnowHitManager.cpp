/*
 * Sprays short-lived bits of snow around a racer's ball while it is larger than 2 and _isBounce is
 * set. Enabling the component starts an endless coroutine that checks the ball, sends out a burst
 * and rests; the bits come from a pool and return to it after a second.
 */
#include "racers/SnowHitManager.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/util/SimplePool.h"
#include "engine/util/Timer.h"
#include "engine/util/Yielders.h"
#include "racers/CharacterBase.h"

namespace snowbridge {

using engine::Vec3;

namespace {

// A direction drawn evenly over the unit sphere.
Vec3 OnUnitSphere() {
    // An even draw of the height z, with an even angle, covers the sphere evenly; z = 0.6 gives a
    // ring of radius 0.8. The max keeps rounding from handing sqrt a negative number.
    const float z = engine::Random::Range(-1.f, 1.f);
    const float angle = glm::radians(engine::Random::Range(0.f, 360.f));
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

void SnowHitManager::OnEnable() {
    StartCoroutine(ie_Spray());
}

engine::Sequence SnowHitManager::ie_Spray() {
    for (;;) {
        const engine::GameObject* ball = transParent.get();
        const CharacterBase* owner = character.get();
        if (ball && owner && ball->transform().localScale().x > 2.f && owner->_isBounce) {
            // The bound is drawn again before every bit, as the burst goes on.
            for (int i = 0; i < engine::Random::Range(2, 5); ++i) {
                SprayOne();
                co_await engine::Yielders::Get(0.025f);
            }
        }
        // This wait stands outside the test, since a pass without a burst would otherwise loop
        // without ever yielding.
        co_await engine::Yielders::Get(0.25f);
    }
}

void SnowHitManager::SprayOne() {
    const engine::GameObject* root = transRoot.get();
    const engine::GameObject* neo = transNeo.get();
    if (!objSnowHit || !root || !neo) return;
    const Vec3 centre = root->transform().position();
    const float radius = engine::math::Distance(neo->transform().position(), centre);
    Vec3 at = centre + radius * OnUnitSphere();
    // Bits below the centre are mirrored to the upper half: with the centre at 1, a height of 0.4
    // becomes 1.6.
    if (at.y < centre.y) at.y = 2.f * centre.y - at.y;
    engine::GameObject& bit = engine::SimplePool::Spawn(objSnowHit, at, engine::math::Identity());
    bit.transform().setLocalScale(Vec3(engine::Random::Range(0.7f, 1.25f)));
    engine::Ref<engine::GameObject> spawned(bit);
    engine::Timer::Schedule(*this, 1.f, [spawned] {
        if (engine::GameObject* g = spawned.get()) engine::SimplePool::Despawn(*g);
    });
}

}  // namespace snowbridge
