#pragma once
// TweenPath: a path through world-space points, walked by distance along it.
//
// A curved path is measured `resolution` times per segment into a table of cumulative arc lengths
// (and of the curve's speed at each sample); a distance is found in the table and mapped to the
// curve parameter by a cubic that matches the curve's speed at both ends of its piece, so that equal
// distances are equal stretches of arc and a constant speed stays constant through tight bends.
// Straight segments need no table. A Catmull-Rom path passes through every point; its ends are
// extrapolated by mirroring the neighbouring point.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class TweenPath {
  public:
    // Keeps the storage, so that rebuilding a path of the same size does not allocate.
    void Build(Vec3 start, const std::vector<Vec3>& waypoints, PathType type, int resolution);

    float length() const { return marks_.empty() ? 0.f : marks_.back().length; }
    // The points the path passes through, the start first.
    const std::vector<Vec3>& points() const { return points_; }
    // Distance along the path from the start to points()[index].
    float DistanceAtPoint(std::size_t index) const;

    // The point at `distance` along the path (clamped to its ends) and the direction of travel there
    // (not normalised; zero for a path of no length).
    void Sample(float distance, Vec3& point, Vec3& tangent) const;
    Vec3 PointAt(float distance) const;
    Vec3 TangentAt(float distance) const;

  private:
    // One segment as a + b u + c u^2 + d u^3 for u in [0, 1].
    struct Cubic {
        Vec3 a, b, c, d;
        Vec3 At(float u) const { return a + u * (b + u * (c + u * d)); }
        Vec3 Slope(float u) const { return b + u * (2.f * c + u * 3.f * d); }
    };

    // Segment and curve parameter at `distance`.
    void Locate(float distance, std::size_t& segment, float& u) const;
    // Arc length of `segment` between the parameters a and b.
    float ArcLength(std::size_t segment, float a, float b) const;
    Vec3 Control(std::ptrdiff_t index) const;

    PathType type_ = PathType::Linear;
    int samplesPerSegment_ = 1;
    std::vector<Vec3> points_;
    std::vector<Cubic> cubics_;
    // Per sample (segment s, sample j is s * n + j): cumulative arc length, and the curve's speed
    // (length per unit of its parameter).
    struct Mark {
        float length;
        float speed;
    };
    std::vector<Mark> marks_;
    // The piece found last: a walk along the path mostly stays in it or moves to the next.
    mutable std::size_t hint_ = 0;
};

}  // namespace engine
