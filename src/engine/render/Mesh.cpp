/*
 * Builds box, sphere and cylinder geometry by appending to the mesh's arrays, so several shapes
 * can share one mesh. Each Add method pushes one normal and one colour with every position, which
 * keeps the three arrays in step. Indices are offset by the vertex count found beforehand, and
 * triangles run counter-clockwise seen from outside.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
}

void Mesh::Bounds(Vec3& min, Vec3& max) const {
    if (positions.empty()) {
        min = max = Vec3(0.f);
        return;
    }
    // Starts from a real point, since starting from zero would wrongly pull the origin into the
    // bounds.
    min = max = positions.front();
    for (const Vec3& p : positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

void Mesh::AddBox(Vec3 center, Vec3 size, Vec4 color) {
    const Vec3 h = size * 0.5f;
    // Each face: normal, and two axes spanning it (counter-clockwise seen from outside).
    struct Face {
        Vec3 n, u, v;
    };
    // In each row u cross v equals n, which makes the corner order below counter-clockwise; a new
    // or edited row must keep that.
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        // Every face gets four vertices of its own, because corners shared between faces could not
        // hold a separate flat normal for each.
        const auto base = static_cast<std::uint32_t>(positions.size());
        // Multiplied per component: size (2, 4, 6) gives h (1, 2, 3), so the +x face lies 1 from
        // the centre and its first corner is at (1, -2, 3).
        const Vec3 c = center + f.n * h;
        const Vec3 u = f.u * h;
        const Vec3 v = f.v * h;
        for (Vec3 p : {c - u - v, c + u - v, c + u + v, c - u + v}) {
            positions.push_back(p);
            normals.push_back(f.n);
            colors.push_back(color);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
}

void Mesh::AddSphere(Vec3 center, float radius, int slices, int stacks, Vec4 color) {
    // Fewer than 3 slices or 2 stacks would enclose no volume.
    slices = std::max(slices, 3);
    stacks = std::max(stacks, 2);
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (int i = 0; i <= stacks; ++i) {
        const float phi = kPi * static_cast<float>(i) / static_cast<float>(stacks);
        // Runs to slices inclusive, repeating the first column at the seam, so each row holds
        // slices + 1 vertices and the index step needs no wrap-around.
        for (int j = 0; j <= slices; ++j) {
            const float theta = 2.f * kPi * static_cast<float>(j) / static_cast<float>(slices);
            Vec3 n{std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)};
            positions.push_back(center + n * radius);
            normals.push_back(n);
            colors.push_back(color);
        }
    }
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(stacks); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
            // b lies one row below a: with 16 slices a row is 17 long, so i 1, j 0 gives a = base
            // + 17 and b = base + 34. At each pole one of the two triangles collapses to no
            // visible area.
            std::uint32_t a = base + i * row + j, b = a + row;
            for (std::uint32_t k : {a, b, a + 1, a + 1, b, b + 1}) indices.push_back(k);
        }
}

void Mesh::AddCylinder(Vec3 center, float radius, float height, int slices, Vec4 color) {
    slices = std::max(slices, 3);
    const float h = height * 0.5f;
    for (int j = 0; j < slices; ++j) {
        const float t0 = 2.f * kPi * static_cast<float>(j) / static_cast<float>(slices);
        const float t1 = 2.f * kPi * static_cast<float>(j + 1) / static_cast<float>(slices);
        const Vec3 d0{std::sin(t0), 0, std::cos(t0)}, d1{std::sin(t1), 0, std::cos(t1)};
        // Side quad.
        auto base = static_cast<std::uint32_t>(positions.size());
        // Each edge keeps its own radial normal, equal to the neighbouring slice's, so the side
        // shades as round.
        for (auto [p, n] : {std::pair{d0 * radius + Vec3(0, -h, 0), d0},
                            {d1 * radius + Vec3(0, -h, 0), d1},
                            {d1 * radius + Vec3(0, h, 0), d1},
                            {d0 * radius + Vec3(0, h, 0), d0}}) {
            positions.push_back(center + p);
            normals.push_back(n);
            colors.push_back(color);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        // Caps.
        for (float y : {h, -h}) {
            // Caps repeat the rim points, as their normals point along y; a slice thus adds 10
            // vertices and 12 indices.
            base = static_cast<std::uint32_t>(positions.size());
            const Vec3 n{0, y > 0 ? 1.f : -1.f, 0};
            for (Vec3 p : {Vec3(0, y, 0), d0 * radius + Vec3(0, y, 0), d1 * radius + Vec3(0, y, 0)}) {
                positions.push_back(center + p);
                normals.push_back(n);
                colors.push_back(color);
            }
            // d0 to d1 turns counter-clockwise seen from above, so the lower cap, seen from below,
            // swaps its last two indices.
            if (y > 0)
                for (std::uint32_t i : {0u, 1u, 2u}) indices.push_back(base + i);
            else
                for (std::uint32_t i : {0u, 2u, 1u}) indices.push_back(base + i);
        }
    }
}

std::shared_ptr<const Mesh> Mesh::Box(Vec3 size, std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    m->AddBox(Vec3(0.f), size);
    return m;
}

std::shared_ptr<const Mesh> Mesh::Sphere(float radius, int slices, int stacks, std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    m->AddSphere(Vec3(0.f), radius, slices, stacks);
    return m;
}

}  // namespace engine
