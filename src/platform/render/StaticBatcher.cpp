/*
 * Groups renderers that have not moved for some frames by material, layer and stretch of z, and
 * bakes each group into one world-space buffer. Within a frame Begin comes first, then StandsStill
 * and Add for the renderers, then Build, which sorts the gathered entries and calls Merge only for
 * groups that differ from what their batch was made of. The frame number given to Begin marks
 * stillness records and batches alike, which is how stale ones are found.
 */
#include "platform/render/StaticBatcher.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Transform.h"

namespace platform::render {

namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

// The length of course, along z, whose still meshes of one material and layer share a batch.
constexpr float kChunkLength = 40.f;
// Frames a renderer must stand still before it is merged; longer for one that has moved before, so
// something that stops now and then does not keep the batches rebuilding.
constexpr int kStillFrames = 3;
constexpr int kStillFramesAfterMoving = 120;

}  // namespace

bool BatchKeyLess::operator()(const BatchKey& a, const BatchKey& b) const {
    // Plain < on unrelated pointers has no guaranteed order; std::less gives the total order the
    // map and the sort need.
    if (a.material != b.material) return std::less<const engine::Material*>()(a.material, b.material);
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.chunk < b.chunk;
}

StaticBatcher::~StaticBatcher() {
    for (auto& [key, b] : batches_) b.gpu.Release();
}

void StaticBatcher::Begin(int frame) {
    frame_ = frame;
    entries_.clear();
}

bool StaticBatcher::StandsStill(const engine::MeshRenderer& mr) {
    const std::uint64_t stamp = mr.transform().chainStamp();
    Stillness& s = stillness_[mr.instanceId()];
    // A record just made has `seen` 0 and counts as new, not as moved. First met in frame 10, a
    // renderer passes in frame 13; if its stamp changes in frame 20, it passes in frame 140.
    if (s.seen == 0 || s.stamp != stamp) {
        s.movedBefore = s.seen != 0;
        s.stamp = stamp;
        s.since = frame_;
    }
    s.seen = frame_;
    return frame_ - s.since >= (s.movedBefore ? kStillFramesAfterMoving : kStillFrames);
}

void StaticBatcher::Add(const engine::MeshRenderer& mr, const Mat4& model) {
    // Floor keeps the stretches equal across zero: z = -5 gives chunk -1 and z = 45 gives 1, while
    // truncation would put both -39 and 39 in chunk 0.
    const int chunk = static_cast<int>(std::floor(model[3].z / kChunkLength));
    entries_.push_back({{mr.material.get(), mr.gameObject().layer(), chunk},
                        mr.instanceId(),
                        &mr,
                        mr.mesh.get(),
                        mr.transform().chainStamp()});
}

void StaticBatcher::Build() {
    const BatchKeyLess less;
    // Ordering by id within a key makes the list independent of the order of the Add calls, so a
    // mere reordering causes no merge.
    std::sort(entries_.begin(), entries_.end(), [&](const BatchEntry& a, const BatchEntry& b) {
        if (!(a.key == b.key)) return less(a.key, b.key);
        return a.id < b.id;
    });
    for (std::size_t i = 0; i < entries_.size();) {
        std::size_t end = i;
        while (end < entries_.size() && entries_[end].key == entries_[i].key) ++end;
        StaticBatch& b = batches_[entries_[i].key];
        b.seen = frame_;
        const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(i);
        const auto last = entries_.begin() + static_cast<std::ptrdiff_t>(end);
        if (!(b.entries.size() == end - i && std::equal(b.entries.begin(), b.entries.end(), first)))
            Merge(first, last, b);
        i = end;
    }
    for (auto it = batches_.begin(); it != batches_.end();) {
        if (it->second.seen != frame_) {
            it->second.gpu.Release();
            it = batches_.erase(it);
        } else {
            ++it;
        }
    }
}

void StaticBatcher::Merge(std::vector<BatchEntry>::const_iterator first,
                          std::vector<BatchEntry>::const_iterator last, StaticBatch& b) {
    vertices_.clear();
    indices_.clear();
    for (auto e = first; e != last; ++e) {
        const engine::MeshRenderer& mr = *e->renderer;
        const engine::Mesh& mesh = *mr.mesh;
        const Mat4 model = mr.transform().localToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        for (std::size_t n = 0; n < mesh.positions.size(); ++n)
            vertices_.push_back(
                {Vec3(model * Vec4(mesh.positions[n], 1.f)),
                 normalMat * (n < mesh.normals.size() ? mesh.normals[n] : Vec3(0.f, 1.f, 0.f)),
                 n < mesh.colors.size() ? mesh.colors[n] : Vec4(1.f)});
        // A mirrored object turns its triangles inside out; put them back, as the normals stay outward.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0.f;
        const std::size_t firstIndex = indices_.size();
        // Mesh indices count from 0, so they shift by the vertices already gathered: after a mesh
        // of 24 vertices, index 2 becomes 26.
        for (std::uint32_t index : mesh.indices) indices_.push_back(base + index);
        if (mirrored)
            for (std::size_t t = firstIndex; t + 2 < indices_.size(); t += 3)
                std::swap(indices_[t + 1], indices_[t + 2]);
    }
    b.gpu.Upload(vertices_, indices_);
    // The bounds grow from a real vertex, since starting at zero would stretch every box to the
    // world origin.
    b.lo = b.hi = vertices_.empty() ? Vec3(0.f) : vertices_[0].position;
    for (const Vertex& x : vertices_) {
        b.lo = glm::min(b.lo, x.position);
        b.hi = glm::max(b.hi, x.position);
    }
    b.entries.assign(first, last);
}

void StaticBatcher::EvictUnseen(int frame) {
    for (auto it = stillness_.begin(); it != stillness_.end();) {
        // In frame 50, records seen in 49 or 50 stay. A dropped renderer that returns counts as
        // new, its earlier movement forgotten.
        if (it->second.seen < frame - 1)
            it = stillness_.erase(it);
        else
            ++it;
    }
}

}  // namespace platform::render
