#pragma once
// Procedural meshes of the course: chunky low-poly pieces with vertex colours.
#include "engine/render/Mesh.h"

namespace snowbridge::content::meshes {

// An island: rocky body under a snow cap, top at y = 0, from z = 0 to `length`.
engine::MeshPtr Island(float width, float length, float depth, unsigned seed);
// A deck one unit long along +z from its origin (the land stretches by its z scale), top at y = 0.
engine::MeshPtr Deck(float width, float thickness);
// A start post beside a lane.
engine::MeshPtr Post();
// A flat chevron pointing +z.
engine::MeshPtr Arrow();
// A big flat sheet of water at y = 0.
engine::MeshPtr WaterSheet(float size);
// The glowing pickup.
engine::MeshPtr Booster();
// A box of the given size (centred).
engine::MeshPtr Block(engine::Vec3 size, engine::Vec4 color = engine::Vec4(1.f));
// A clump of snow thrown up by a rolling ball: a few lumps of about `size` across.
engine::MeshPtr SnowClump(float size);
// A flat ring on the ground (y = 0) between two radii.
engine::MeshPtr FlatRing(float inner, float outer, int segments);
// A stripe on the finish run.
engine::MeshPtr ZoneStripe(float width, float depth);

}  // namespace snowbridge::content::meshes
