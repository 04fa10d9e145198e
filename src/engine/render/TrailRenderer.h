#pragma once
// TrailRenderer: a ribbon left behind its object while `emitting` is on (the snow track). The points
// are kept here; the platform's renderer draws them.
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class TrailRenderer : public Component {
  public:
    bool emitting = true;
    float time = 2.f;  // Seconds a point stays.
    float width = 0.6f;
    float minVertexDistance = 0.25f;
    MaterialPtr material;

    struct Point {
        Vec3 position;
        double born;
    };
    const std::deque<Point>& points() const { return points_; }
    void Clear() { points_.clear(); }

    void LateUpdate() override;
    bool viewOnly() const override { return true; }

  private:
    std::deque<Point> points_;
};

}  // namespace engine
