/*
 * Filters the still batches and then the gathered meshes by the camera's layers and view, and
 * sorts each group by distance. The two passes share `ranked_` as scratch space, so the first must
 * have copied its result out before the second clears it. The results are pointers into the
 * batcher and `items`, which must therefore stay unchanged until the lists have been used.
 */
#include "platform/render/DrawOrder.h"

#include <algorithm>

namespace platform::render {

using engine::Vec3;
using engine::Vec4;

void DrawOrder::Rank(const StaticBatcher& batcher, const std::vector<DrawItem>& items, const CameraView& view,
                     FrameStats& stats) {
    const Vec3 camPos = view.position;
    seen_.clear();
    ranked_.clear();
    for (const auto& [key, b] : batcher.batches()) {
        if (!view.Sees(key.layer)) continue;
        // Counted before the view test, so renderers in a culled batch are included, while
        // `culled` goes up by one for the whole batch.
        stats.staticBatched += static_cast<int>(b.entries.size());
        if (!view.frustum.SeesBox(b.lo, b.hi)) {
            ++stats.culled;
            continue;
        }
        // The point of the box closest to the camera; from inside the box the distance is 0.
        const Vec3 nearest = glm::clamp(camPos, b.lo, b.hi);
        ranked_.push_back({glm::distance(nearest, camPos), seen_.size()});
        seen_.push_back(&b);
    }
    std::sort(ranked_.begin(), ranked_.end(), [](const Ranked& a, const Ranked& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.index < b.index;
    });
    batches_.clear();
    for (const Ranked& r : ranked_) batches_.push_back(seen_[r.index]);

    // See-through meshes rank behind everything, keeping their gathered order.
    ranked_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!view.Sees(item.layer)) continue;
        const Vec3 center(item.model * Vec4(item.mesh->center, 1.f));
        // The longest axis keeps the sphere around a mesh scaled unevenly: scales of 1, 3 and 2
        // turn a radius of 0.5 into 1.5.
        const float scale = std::max({glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[1])),
                                      glm::length(Vec3(item.model[2]))});
        const float radius = item.mesh->radius * scale;
        if (!view.frustum.SeesSphere(center, radius)) {
            ++stats.culled;
            continue;
        }
        // Measured to the sphere's near side: a centre 10 away with radius 2 ranks at 8, and a
        // camera inside the sphere gives 0.
        const float distance =
            item.transparent ? 1e30f : std::max(glm::distance(center, camPos) - radius, 0.f);
        ranked_.push_back({distance, i});
    }
    std::stable_sort(ranked_.begin(), ranked_.end(),
                     [](const Ranked& a, const Ranked& b) { return a.distance < b.distance; });
    items_.clear();
    for (const Ranked& r : ranked_) items_.push_back(&items[r.index]);
    // Blending starts at the first see-through mesh and stays on to the end.
    opaqueCount_ = static_cast<std::size_t>(
        std::find_if(items_.begin(), items_.end(), [](const DrawItem* item) { return item->transparent; }) -
        items_.begin());
}

}  // namespace platform::render
