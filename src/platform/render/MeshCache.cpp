#include "platform/render/MeshCache.h"

#include <vector>

namespace platform::render {

MeshCache::~MeshCache() {
    for (auto& [key, m] : meshes_) m.Release();
}

const GpuMesh& MeshCache::For(const engine::MeshPtr& mesh, int& uploaded) {
    GpuMesh& g = meshes_[mesh.get()];
    // A new mesh may live at the address of one that died: the weak link tells them apart.
    if (g.vao && !g.source.expired()) return g;
    std::vector<Vertex> v(mesh->positions.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = {mesh->positions[i], i < mesh->normals.size() ? mesh->normals[i] : engine::Vec3(0.f, 1.f, 0.f),
                i < mesh->colors.size() ? mesh->colors[i] : engine::Vec4(1.f)};
    g.Upload(v, mesh->indices);
    g.Bound(v);
    g.source = mesh;
    ++uploaded;
    return g;
}

void MeshCache::EvictDead() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            it->second.Release();
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::render
