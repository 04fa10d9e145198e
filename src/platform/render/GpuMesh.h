#pragma once
// GpuMesh: one mesh's vertices and indices in GPU buffers, with the vertex layout the lit program reads
// and a sphere round the vertices for culling.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "platform/Gl.h"

namespace platform::render {

struct Vertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    engine::Vec4 color;
};

// Points the bound vertex array's attributes 0-2 at `Vertex`es in the bound GL_ARRAY_BUFFER.
void VertexLayout();

struct GpuMesh {
    std::weak_ptr<const engine::Mesh> source;  // Empty for what the renderer makes itself.
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    // A sphere round the vertices, in the mesh's own space, for culling.
    engine::Vec3 center{0.f};
    float radius = 0.f;
    // Every triangle winds round the side its normals point to, so faces turned away can be skipped.
    bool windsRoundNormals = false;

    // Puts `v` and `idx` into the buffers, making them the first time.
    void Upload(const std::vector<Vertex>& v, const std::vector<std::uint32_t>& idx);
    // Sets the bounding sphere round `v`.
    void Bound(const std::vector<Vertex>& v);
    void Release();
};

}  // namespace platform::render
