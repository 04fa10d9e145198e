#pragma once
// DrawOrder: what one camera draws and in which order, leaving out what lies wholly outside its view:
// the still batches and the opaque meshes nearest first, so the depth test spares the pixels behind
// them, then the see-through meshes in the order gathered.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/GlRenderer.h"
#include "platform/render/CameraView.h"
#include "platform/render/FrameContents.h"
#include "platform/render/StaticBatcher.h"

namespace platform::render {

class DrawOrder {
  public:
    // Counts the renderers in batches the camera's layers see, and what it leaves out, into `stats`.
    void Rank(const StaticBatcher& batcher, const std::vector<DrawItem>& items, const CameraView& view,
              FrameStats& stats);

    const std::vector<const StaticBatch*>& batches() const { return batches_; }
    std::span<const DrawItem* const> opaque() const { return {items_.data(), opaqueCount_}; }
    std::span<const DrawItem* const> transparent() const {
        return {items_.data() + opaqueCount_, items_.size() - opaqueCount_};
    }

  private:
    struct Ranked {
        float distance;
        std::size_t index;
    };
    std::vector<Ranked> ranked_;
    std::vector<const StaticBatch*> seen_;
    std::vector<const StaticBatch*> batches_;
    std::vector<const DrawItem*> items_;
    std::size_t opaqueCount_ = 0;
};

}  // namespace platform::render
