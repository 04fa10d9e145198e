#pragma once
// Winding: whether every triangle of a mesh winds the same way round the side its normals point to.
// Such a mesh can have its faces turned away from the camera skipped: for a solid they lie behind its
// near faces, and a software rasteriser otherwise fills them only for the depth test to hide them.
#include <cstdint>
#include <vector>

#include "platform/render/GpuMesh.h"

namespace platform::render {

// True when each triangle of some size winds counter-clockwise seen from where its vertices' normals
// point (as the engine's meshes wind their outsides); false for any that winds the other way, stands
// edge-on to its normals, or names a vertex that is not there.
bool WindsRoundNormals(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices);

}  // namespace platform::render
