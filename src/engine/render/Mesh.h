#pragma once
// Mesh: triangles in the object's local space, with per-vertex normals and colours.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> colors;  // Multiplied with the material colour; white when empty.
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Axis-aligned bounds of the positions (zero when empty).
    void Bounds(Vec3& min, Vec3& max) const;

    // Appends a box centred at `center` with flat-shaded faces.
    void AddBox(Vec3 center, Vec3 size, Vec4 color = Vec4(1.f));
    // Appends a UV sphere.
    void AddSphere(Vec3 center, float radius, int slices, int stacks, Vec4 color = Vec4(1.f));
    // Appends an upright cylinder (axis along y), capped.
    void AddCylinder(Vec3 center, float radius, float height, int slices, Vec4 color = Vec4(1.f));

    static std::shared_ptr<const Mesh> Box(Vec3 size, std::string name = "Box");
    static std::shared_ptr<const Mesh> Sphere(float radius, int slices = 16, int stacks = 10,
                                              std::string name = "Sphere");
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
