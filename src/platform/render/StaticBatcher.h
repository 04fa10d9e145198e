#pragma once
// StaticBatcher: merges the opaque meshes of objects that stand still in world space, one buffer per
// material, layer and stretch of the course, so each goes out in one draw. A camera can leave out the
// stretches it does not see, and a change rebuilds only its own stretch.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "platform/render/GpuMesh.h"

namespace platform::render {

struct BatchKey {
    const engine::Material* material;
    int layer;
    int chunk;
    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyLess {
    bool operator()(const BatchKey& a, const BatchKey& b) const;
};

// One renderer that goes into a batch, as it was when the batch was built.
struct BatchEntry {
    BatchKey key;
    std::uint64_t id;
    const engine::MeshRenderer* renderer;
    const engine::Mesh* mesh;
    std::uint64_t stamp;
    bool operator==(const BatchEntry&) const = default;
};

// The meshes of still objects of one key, merged in world space into one buffer.
struct StaticBatch {
    std::vector<BatchEntry> entries;  // As they were when merged.
    GpuMesh gpu;
    engine::Vec3 lo{0.f}, hi{0.f};  // World bounds of the merged vertices.
    int seen = 0;
};

class StaticBatcher {
  public:
    StaticBatcher() = default;
    ~StaticBatcher();
    StaticBatcher(const StaticBatcher&) = delete;
    StaticBatcher& operator=(const StaticBatcher&) = delete;

    // Starts the gathering of frame number `frame`.
    void Begin(int frame);
    // True once `mr` has stood still long enough to be merged with the other still meshes.
    bool StandsStill(const engine::MeshRenderer& mr);
    // Puts `mr`, standing still with world matrix `model`, into this frame's batches.
    void Add(const engine::MeshRenderer& mr, const engine::Mat4& model);
    // Merges what was added this frame; a key whose entries are just what was merged last keeps its
    // buffer, and keys no longer seen are dropped.
    void Build();
    // Forgets the renderers not seen in the frame before frame number `frame`.
    void EvictUnseen(int frame);

    const std::map<BatchKey, StaticBatch, BatchKeyLess>& batches() const { return batches_; }

  private:
    // Merges the meshes of [first, last), all of one key, into `b`'s buffer.
    void Merge(std::vector<BatchEntry>::const_iterator first, std::vector<BatchEntry>::const_iterator last,
               StaticBatch& b);
    // A renderer seen standing still: how long since its transform chain last changed.
    struct Stillness {
        std::uint64_t stamp = 0;
        int since = 0;
        int seen = 0;
        bool movedBefore = false;
    };
    int frame_ = 0;
    std::unordered_map<std::uint64_t, Stillness> stillness_;  // By renderer instance.
    std::vector<BatchEntry> entries_;
    std::map<BatchKey, StaticBatch, BatchKeyLess> batches_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace platform::render
