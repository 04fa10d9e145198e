/*
 * Each frame the names are projected into the camera's picture, pushed apart there, and moved in
 * the world by the height that matches. LateUpdate measures from the unlifted base point, so a
 * lift already applied does not feed back into the next one. It sorts the boxes by depth for
 * Lifts, which knows nothing of the camera, then turns the answer into world units. labels_
 * carries each eased lift from frame to frame.
 */
#include "view/NameSpread.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Clock.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "racers/CharacterBase.h"

namespace snowbridge {

// The three lists must be equally long. Two names at the same spot with height 0.075 give lifts of
// 0 and 0.07575.
std::vector<float> NameSpread::Lifts(const std::vector<float>& u, const std::vector<float>& v,
                                     const std::vector<float>& widths, float height) {
    const std::size_t n = u.size();
    std::vector<float> lift(n, 0.f);
    // Each name in turn, nearest first, goes up past every placed name it would overlap.
    for (std::size_t i = 0; i < n; ++i) {
        // It only ever goes up, past one placed name at a time, so i passes are enough.
        bool moved = true;
        for (std::size_t pass = 0; moved && pass <= i; ++pass) {
            moved = false;
            for (std::size_t j = 0; j < i; ++j) {
                const float top = v[i] + lift[i];
                const float other = v[j] + lift[j];
                if (std::abs(u[i] - u[j]) >= (widths[i] + widths[j]) * 0.5f) continue;
                // Written as a negated less-than so that a NaN height counts as clear and is not
                // copied into a lift.
                if (!(std::abs(top - other) < height)) continue;
                // The extra hundredth keeps rounding from leaving the pair just under `height`
                // apart, which the next pass would take for an overlap again.
                lift[i] = other + height * 1.01f - v[i];
                moved = true;
            }
        }
    }
    return lift;
}

void NameSpread::Collect() {
    // Runs only while the list is empty, since rebuilding it sets each lift back to 0 and the
    // names would jump.
    labels_.clear();
    for (CharacterBase* racer : engine::FindObjectsOfType<CharacterBase>(false))
        if (engine::Text* text = racer->txtName.get()) labels_.push_back({text->gameObject(), 0.f});
}

void NameSpread::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (labels_.empty()) Collect();
    // 57.29578 turns degrees into radians. t is half the picture's height at depth 1 (0.577 for 60
    // degrees), so dividing by depth times t puts the top edge at v = 1. u uses the same t, which
    // keeps widths and heights in one unit whatever the picture's shape.
    const float t = std::tan(camera->fieldOfView * 0.5f / 57.29578f);
    const engine::Transform& eye = camera->transform();

    struct Seen {
        std::size_t index;
        float depth, u, v, width;
        float perUnit;  // Picture units one world unit up moves the name.
    };
    std::vector<Seen> seen;
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        engine::GameObject* name = labels_[i].name.get();
        const engine::Transform* parent = name ? name->transform().parent() : nullptr;
        if (!name || !parent || !name->activeInHierarchy()) continue;
        const engine::Vec3 base = parent->TransformPoint({0.f, baseHeight, 0.f});
        const engine::Vec3 p = eye.InverseTransformPoint(base);
        // At or behind the eye the division by depth would blow up or mirror the point. A name
        // skipped here keeps the lift it had.
        if (p.z <= 0.1f) continue;
        const auto* text = name->GetComponent<engine::Text>();
        const float chars = text ? static_cast<float>(std::max<std::size_t>(text->text.size(), 3)) : 6.f;
        // Projecting a second point one unit higher measures the rise as this camera sees it, tilt
        // included.
        const engine::Vec3 up = eye.InverseTransformPoint(base + engine::Vec3{0.f, 1.f, 0.f});
        const float v = p.y / (p.z * t);
        const float perUnit = up.z > 0.1f ? up.y / (up.z * t) - v : 0.f;
        seen.push_back({i, p.z, p.x / (p.z * t), v, chars * charWidth, perUnit});
    }
    // Lifts does not move a name once placed, so this order is what lets the nearest one stay put.
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.depth < b.depth; });
    std::vector<float> u, v, w;
    for (const Seen& s : seen) {
        u.push_back(s.u);
        v.push_back(s.v);
        w.push_back(s.width);
    }
    const std::vector<float> lifts = Lifts(u, v, w, labelHeight);
    const float step = ease * engine::Time::deltaTime();
    for (std::size_t k = 0; k < seen.size(); ++k) {
        Label& label = labels_[seen[k].index];
        // Seen from straight above, rising does not move a name up the picture, so it goes back to
        // rest instead of dividing by almost nothing. With a level 60 degree camera at depth 10,
        // perUnit is 0.173 and a lift of 0.07575 becomes about 0.44 world units.
        const float target = seen[k].perUnit > 1e-4f ? lifts[k] / seen[k].perUnit : 0.f;
        // The clamp lands exactly on the target without overshooting; at 60 frames a second and an
        // ease of 6 a name moves at most 0.1 a frame.
        label.lift += std::clamp(target - label.lift, -step, step);
        if (engine::GameObject* name = label.name.get())
            name->transform().setLocalPosition({0.f, baseHeight + label.lift, 0.f});
    }
}

}  // namespace snowbridge
