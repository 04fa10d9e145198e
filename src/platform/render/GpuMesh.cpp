/*
 * Fills a mesh's GPU buffers and works out what culling needs to know about it. Upload makes the
 * GL objects on first use, refills the same ones later and checks the winding. Bound is a separate
 * call, so after new vertices the old sphere stands until it runs.
 */
#include "platform/render/GpuMesh.h"

#include <cstddef>

#include "platform/render/Winding.h"

namespace platform::render {

void VertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
}

void GpuMesh::Upload(const std::vector<Vertex>& v, const std::vector<std::uint32_t>& idx) {
    if (!vao) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
                 GL_STATIC_DRAW);
    // The bound vertex array records this binding, so a draw needs only the vao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
    VertexLayout();
    glBindVertexArray(0);
    indexCount = static_cast<GLsizei>(idx.size());
    windsRoundNormals = WindsRoundNormals(v, idx);
}

void GpuMesh::Bound(const std::vector<Vertex>& v) {
    // With no vertices the sphere keeps its former values.
    if (v.empty()) return;
    engine::Vec3 lo = v[0].position, hi = v[0].position;
    for (const Vertex& x : v) {
        lo = glm::min(lo, x.position);
        hi = glm::max(hi, x.position);
    }
    center = (lo + hi) * 0.5f;
    // Half the box's diagonal reaches its corners: from (0,0,0) to (2,4,4) gives centre (1,2,2)
    // and radius 3.
    radius = glm::length(hi - lo) * 0.5f;
}

void GpuMesh::Release() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    // Zeroed names make a later Upload create new objects, and GL ignores zeros in a repeated
    // Release.
    vao = vbo = ibo = 0;
}

}  // namespace platform::render
