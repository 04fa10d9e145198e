#pragma once
// FrameContents: everything that draws this frame, whichever cameras see it: the meshes drawn one by
// one (still opaque ones go to the batcher instead), the trails as ribbons of vertices, and a blob
// shadow under every rigid body.
#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "platform/GlRenderer.h"
#include "platform/StreamBuffer.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/MeshCache.h"
#include "platform/render/StaticBatcher.h"

namespace platform::render {

struct DrawItem {
    const GpuMesh* mesh;
    const engine::Material* material;
    engine::Mat4 model;
    bool transparent;
    int layer;
};

// One trail's vertices in the trail buffer.
struct TrailRun {
    std::size_t first, count;
    int layer;
};

struct Shadow {
    engine::Mat4 model;  // The unit disc, placed and sized.
    int layer;
};

class FrameContents {
  public:
    FrameContents();
    ~FrameContents();
    FrameContents(const FrameContents&) = delete;
    FrameContents& operator=(const FrameContents&) = delete;

    // Gathers the frame from every live, enabled component; uploads the meshes not uploaded yet,
    // merges the still ones in `batcher` and fills the trail buffer.
    void Gather(engine::Engine& engine, MeshCache& meshes, StaticBatcher& batcher, FrameStats& stats);

    // Opaque first, grouped by mesh and material; see-through ones after.
    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<TrailRun>& trailRuns() const { return trailRuns_; }
    GLuint trailVao() const { return trailVao_; }
    const std::vector<Shadow>& shadows() const { return shadows_; }

  private:
    void AddTrail(const engine::TrailRenderer& trail, double now);
    void AddShadow(const engine::Rigidbody& body);

    std::vector<DrawItem> items_;
    std::vector<Vertex> trailVertices_;
    std::vector<TrailRun> trailRuns_;
    StreamBuffer trailBuffer_;
    GLuint trailVao_ = 0;
    std::vector<Shadow> shadows_;
};

}  // namespace platform::render
