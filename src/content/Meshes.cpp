/*
 * Builds the course's geometry in code, with no model files. Each function makes a new mesh, names
 * it, fills it and returns it through a shared pointer; nothing is cached, so calling twice gives
 * two separate meshes. Most shapes are stacked from boxes, cylinders and spheres, while the flat
 * ring and the water sheet write their own vertices and indices and must keep positions, normals
 * and colours in step. Only the island uses random numbers, drawn from the seed it is given.
 */
#include "content/Meshes.h"

#include <cmath>
#include <memory>

#include "engine/core/Random.h"

namespace snowbridge::content::meshes {

namespace {
const engine::Vec4 kSnow{0.95f, 0.97f, 1.f, 1.f};
const engine::Vec4 kRock{0.47f, 0.43f, 0.45f, 1.f};
const engine::Vec4 kRockDark{0.36f, 0.33f, 0.36f, 1.f};
const engine::Vec4 kPine{0.16f, 0.45f, 0.32f, 1.f};
const engine::Vec4 kTrunk{0.45f, 0.3f, 0.2f, 1.f};
}  // namespace

engine::MeshPtr Island(float width, float length, float depth, unsigned seed) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "Island";
    // Snow cap, then a slightly narrower rock body in two steps, so the sides read as chunky cliffs.
    m->AddBox({0.f, -0.3f, length * 0.5f}, {width + 0.4f, 0.6f, length + 0.4f}, kSnow);
    // The upper rock starts at the cap's underside, y = -0.6, and takes half of `depth`; the
    // darker step below takes another 0.4 of it. With a depth of 10 the island's lowest point is
    // therefore at y = -9.6.
    m->AddBox({0.f, -0.6f - depth * 0.25f, length * 0.5f}, {width, depth * 0.5f, length}, kRock);
    m->AddBox({0.f, -0.6f - depth * 0.7f, length * 0.5f}, {width * 0.82f, depth * 0.4f, length * 0.82f},
              kRockDark);
    // A few pines at the edges, out of the lanes' way; placed from the island's own seed.
    engine::RandomGenerator r(seed);
    // Each pine draws its x, z and height in that order, so adding or reordering draws moves the
    // trees of every existing seed.
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 == 0 ? -1.f : 1.f;
        // Even pines go left and odd ones right, 0.6 to 1.1 units in from the edge of the rock.
        const float x = side * (width * 0.5f - r.Range(0.6f, 1.1f));
        // Keeps trees 1.5 units from both ends, which needs an island longer than 3 units.
        const float z = r.Range(1.5f, length - 1.5f);
        const float h = r.Range(1.4f, 2.2f);
        m->AddCylinder({x, 0.3f, z}, 0.12f, 0.6f, 6, kTrunk);
        // The tiers overlap by 0.05 of `h`, so no gap shows: for h = 2 they span 0.6 to 1.8, 1.7
        // to 2.5 and 2.4 to 2.8.
        m->AddCylinder({x, 0.6f + h * 0.3f, z}, 0.6f, h * 0.6f, 6, kPine);
        m->AddCylinder({x, 0.6f + h * 0.75f, z}, 0.38f, h * 0.4f, 6, kPine);
        m->AddCylinder({x, 0.6f + h * 1.0f, z}, 0.2f, h * 0.2f, 6, kSnow);
    }
    return m;
}

engine::MeshPtr Deck(float width, float thickness) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "Deck";
    // The near end stays at z = 0, so stretching along z grows the deck forwards only.
    m->AddBox({0.f, -thickness * 0.5f, 0.5f}, {width, thickness, 1.f});
    return m;
}

engine::MeshPtr Post() {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "Post";
    m->AddCylinder({0.f, 0.45f, 0.f}, 0.16f, 0.9f, 8);
    // The ball's lower part sinks into the post, whose top is at 0.9, so the two join without a
    // gap.
    m->AddSphere({0.f, 0.95f, 0.f}, 0.2f, 8, 5);
    return m;
}

engine::MeshPtr SnowClump(float size) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "SnowClump";
    const float r = size * 0.5f;
    const engine::Vec4 white{0.97f, 0.98f, 1.f, 1.f}, shade{0.86f, 0.91f, 0.99f, 1.f};
    m->AddSphere({0.f, 0.f, 0.f}, r, 7, 4, white);
    // The side lumps are offset by less than their radii plus `r`, so they stay merged with the
    // middle one.
    m->AddSphere({r * 0.7f, -r * 0.2f, r * 0.3f}, r * 0.65f, 6, 4, shade);
    m->AddSphere({-r * 0.5f, r * 0.3f, -r * 0.4f}, r * 0.55f, 6, 4, white);
    return m;
}

engine::MeshPtr FlatRing(float inner, float outer, int segments) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "FlatRing";
    // Runs one step past the last segment: the final pair repeats the first pair's place and
    // closes the ring. `segments` must be positive, as the angle divides by it.
    for (int i = 0; i <= segments; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(segments) * 6.2831853f;
        const engine::Vec3 dir{std::cos(a), 0.f, std::sin(a)};
        m->positions.push_back(dir * inner);
        m->positions.push_back(dir * outer);
        // Brighter at the inner edge, fading outwards.
        m->colors.push_back({1.f, 1.f, 1.f, 1.f});
        m->colors.push_back({1.f, 1.f, 1.f, 0.25f});
        m->normals.insert(m->normals.end(), 2, engine::Vec3(0.f, 1.f, 0.f));
        if (i == 0) continue;
        // Each step adds an inner then an outer vertex, so `k` is this step's inner one. At i = 1
        // the two triangles are 0, 1, 3 and 0, 3, 2.
        const auto k = static_cast<std::uint32_t>(2 * i);
        m->indices.insert(m->indices.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
    }
    return m;
}

engine::MeshPtr Arrow() {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "Arrow";
    m->AddBox({0.f, 0.02f, -0.3f}, {0.5f, 0.04f, 1.0f});
    // The head: two slanted boxes approximated by stepped blocks.
    for (int i = 0; i < 4; ++i) {
        // Widths shrink from 1.4 to 0.41 towards the tip, and the 0.16 spacing equals each block's
        // length, so the blocks meet edge to edge.
        const float w = 1.4f - 0.33f * static_cast<float>(i);
        m->AddBox({0.f, 0.02f, 0.3f + 0.16f * static_cast<float>(i)}, {w, 0.04f, 0.16f});
    }
    return m;
}

engine::MeshPtr WaterSheet(float size) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "Water";
    // A grid of small cells rather than one big face: the haze is worked out at the corners, and corners
    // hundreds of units away would haze the water near the islands into the sky's colour.
    constexpr int kCells = 40;
    // A size of 600 gives cells 15 units wide, centred on the origin from -300 to 300.
    const float cell = size / static_cast<float>(kCells);
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            m->positions.push_back({-0.5f * size + cell * static_cast<float>(x), 0.f,
                                    -0.5f * size + cell * static_cast<float>(z)});
            m->normals.push_back({0.f, 1.f, 0.f});
            m->colors.push_back(engine::Vec4(1.f));
        }
    // Matches the row-by-row order in which the vertices were added, 41 to a row: at(1, 1) is 42.
    const auto at = [](int x, int z) { return static_cast<std::uint32_t>(z * (kCells + 1) + x); };
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x)
            for (std::uint32_t i :
                 {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)})
                m->indices.push_back(i);
    return m;
}

engine::MeshPtr Booster() {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "Booster";
    m->AddSphere({0.f, 0.f, 0.f}, 0.45f, 10, 6, {1.f, 0.85f, 0.2f, 1.f});
    // The bars are 1.1 long against a ball 0.9 across, so their ends stick out by 0.1.
    m->AddBox({0.f, 0.f, 0.f}, {1.1f, 0.18f, 0.18f}, {1.f, 1.f, 1.f, 1.f});
    m->AddBox({0.f, 0.f, 0.f}, {0.18f, 1.1f, 0.18f}, {1.f, 1.f, 1.f, 1.f});
    return m;
}

engine::MeshPtr Block(engine::Vec3 size, engine::Vec4 color) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "Block";
    m->AddBox({0.f, 0.f, 0.f}, size, color);
    return m;
}

engine::MeshPtr ZoneStripe(float width, float depth) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "ZoneStripe";
    // The stripe's underside rests at y = 0, and covering 0.9 of the depth leaves a gap between
    // stripes laid `depth` apart.
    m->AddBox({0.f, 0.01f, 0.f}, {width, 0.02f, depth * 0.9f});
    return m;
}

}  // namespace snowbridge::content::meshes
