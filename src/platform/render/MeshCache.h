#pragma once
// MeshCache: the GPU copy of every mesh drawn, uploaded once and kept while the Mesh it came from
// lives; a new mesh at the address of a dead one is uploaded afresh.
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "platform/render/GpuMesh.h"

namespace platform::render {

class MeshCache {
  public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The GPU copy of `mesh`; `uploaded` counts one when it had to be made.
    const GpuMesh& For(const engine::MeshPtr& mesh, int& uploaded);
    // Lets go of the copies of meshes that have died.
    void EvictDead();

  private:
    std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
};

}  // namespace platform::render
