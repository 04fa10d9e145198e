// Which meshes may have the faces turned from the camera left out: only those whose every triangle
// winds round its outside.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"
#include "platform/render/Winding.h"

namespace {

using engine::Vec3;
using platform::render::Vertex;

struct Shape {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Vertices keep the mesh's order because the indices are copied unchanged. Each position is paired
// with the normal at the same index, so the mesh needs at least as many normals as positions.
Shape FromMesh(const engine::Mesh& m) {
    Shape s;
    for (std::size_t i = 0; i < m.positions.size(); ++i)
        s.vertices.push_back({m.positions[i], m.normals[i], {1.f, 1.f, 1.f, 1.f}});
    s.indices = m.indices;
    return s;
}

// One quad lying flat, its normals up, wound counter-clockwise seen from above.
Shape FlatQuad(Vec3 normal = {0.f, 1.f, 0.f}) {
    Shape s;
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 1), Vec3(1, 0, 0)})
        s.vertices.push_back({p, normal, {1, 1, 1, 1}});
    // For the first triangle, edges (0,0,1) and (1,0,1) have the cross product (0,1,0), which is
    // up; the second triangle gives the same.
    s.indices = {0, 1, 2, 0, 2, 3};
    return s;
}

TEST(WindingTest, OnlyMeshesWoundRoundTheirNormalsEverywhereQualify) {
    engine::Mesh solids;
    solids.AddBox(Vec3(0.f), Vec3(1.f, 2.f, 3.f), engine::Vec4(1.f));
    solids.AddSphere(Vec3(3.f, 0.f, 0.f), 1.f, 12, 8, engine::Vec4(1.f));
    solids.AddCylinder(Vec3(-3.f, 0.f, 0.f), 0.5f, 2.f, 10, engine::Vec4(1.f));

    struct Case {
        std::string name;
        Shape shape;
        bool winds;
    };
    std::vector<Case> cases;
    cases.push_back({"box, sphere and cylinder", FromMesh(solids), true});
    cases.push_back({"a flat quad seen from the side its normals point to", FlatQuad(), true});
    cases.push_back({"a flat quad whose normals point down", FlatQuad({0.f, -1.f, 0.f}), false});
    // The winding's direction (0,1,0) and the normal (1,0,0) have a dot product of 0, and that is
    // not enough to qualify.
    cases.push_back({"normals along the quad's plane", FlatQuad({1.f, 0.f, 0.f}), false});
    Shape oneTurned = FromMesh(solids);
    // Indices 30 to 32 form triangle 10; swapping its last two corners reverses its winding and
    // leaves the vertices and normals alone.
    std::swap(oneTurned.indices[31], oneTurned.indices[32]);
    cases.push_back({"one triangle of many wound the other way", oneTurned, false});
    Shape sliver = FlatQuad();
    sliver.vertices.push_back({{2.f, 0.f, 0.f}, {0.f, -1.f, 0.f}, {1, 1, 1, 1}});
    // Corners 4 and 4 coincide, so the cross product is zero and there is no winding to contradict
    // the normals.
    sliver.indices.insert(sliver.indices.end(), {3, 4, 4});
    cases.push_back({"a triangle with no area, whatever its normals", sliver, true});
    Shape pastTheEnd = FlatQuad();
    // Only 0 to 3 are valid here; the count stays at six, so the range alone decides.
    pastTheEnd.indices.back() = 9;
    cases.push_back({"an index past the last vertex", pastTheEnd, false});
    Shape ragged = FlatQuad();
    // Seven indices make two triangles and one left over, though the extra index is itself in
    // range.
    ragged.indices.push_back(0);
    cases.push_back({"indices that are not whole triangles", ragged, false});
    cases.push_back({"nothing at all", Shape{}, true});

    for (const Case& c : cases)
        EXPECT_EQ(platform::render::WindsRoundNormals(c.shape.vertices, c.shape.indices), c.winds) << c.name;
}

}  // namespace
