/*
 * Derives six inward planes from a view-projection matrix once, then tests shapes against them
 * cautiously: a shape outside the volume but not wholly behind a single plane still counts as
 * seen.
 */
#pragma once
// Frustum: the planes of a view volume, normals pointing in; something wholly behind one of them is
// not seen.
#include <algorithm>

#include "engine/core/Math.h"

namespace platform::render {

struct Frustum {
    engine::Vec4 planes[6];

    explicit Frustum(const engine::Mat4& viewProj) {
        using engine::Vec4;
        // glm stores matrices by column, so a row takes one component from each column.
        const auto row = [&](int i) {
            return Vec4(viewProj[0][i], viewProj[1][i], viewProj[2][i], viewProj[3][i]);
        };
        const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        const Vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        // Unit normals turn dot + w into a real distance, which SeesSphere needs to compare with a
        // radius.
        for (int i = 0; i < 6; ++i) planes[i] = p[i] / std::max(glm::length(engine::Vec3(p[i])), 1e-12f);
    }
    bool SeesSphere(engine::Vec3 c, float radius) const {
        for (const engine::Vec4& p : planes)
            if (glm::dot(engine::Vec3(p), c) + p.w < -radius) return false;
        return true;
    }
    bool SeesBox(engine::Vec3 lo, engine::Vec3 hi) const {
        for (const engine::Vec4& p : planes) {
            // The corner farthest along the normal: for (-1, 0, 0) that is lo.x, hi.y, hi.z.
            const engine::Vec3 far(p.x >= 0.f ? hi.x : lo.x, p.y >= 0.f ? hi.y : lo.y,
                                   p.z >= 0.f ? hi.z : lo.z);
            if (glm::dot(engine::Vec3(p), far) + p.w < 0.f) return false;
        }
        return true;
    }
};

}  // namespace platform::render
