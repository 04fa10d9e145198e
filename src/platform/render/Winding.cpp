#include "platform/render/Winding.h"

#include <cmath>
#include <glm/glm.hpp>

namespace platform::render {

bool WindsRoundNormals(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) {
    if (indices.size() % 3 != 0) return false;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) return false;
        const engine::Vec3 facing = glm::cross(vertices[b].position - vertices[a].position,
                                               vertices[c].position - vertices[a].position);
        const float area2 = glm::dot(facing, facing);
        // A sliver with no area covers no pixel either way round.
        if (area2 <= 1e-12f) continue;
        const engine::Vec3 normal = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        // Edge-on to its normals (within a few degrees) is as doubtful as the wrong way round.
        if (glm::dot(facing, normal) <= 0.05f * std::sqrt(area2) * glm::length(normal)) return false;
    }
    return true;
}

}  // namespace platform::render
