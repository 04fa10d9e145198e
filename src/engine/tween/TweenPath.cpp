#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

namespace {
// A first waypoint this close to the start is the start itself.
constexpr float kSamePoint = 1e-4f;
// Three-point Gauss-Legendre nodes and weights on [0, 1].
constexpr float kNodes[3] = {0.1127016654f, 0.5f, 0.8872983346f};
constexpr float kWeights[3] = {0.2777777778f, 0.4444444444f, 0.2777777778f};
}  // namespace

void TweenPath::Build(Vec3 start, const std::vector<Vec3>& waypoints, PathType type, int resolution) {
    type_ = type;
    samplesPerSegment_ = type == PathType::Linear ? 1 : std::max(1, resolution);
    points_.clear();
    points_.push_back(start);
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (i == 0 && math::Distance(waypoints[0], start) <= kSamePoint) continue;
        points_.push_back(waypoints[i]);
    }

    const std::size_t segments = points_.size() - 1;
    cubics_.clear();
    for (std::size_t s = 0; s < segments; ++s) {
        const Vec3 p1 = points_[s];
        const Vec3 p2 = points_[s + 1];
        if (type == PathType::Linear) {
            cubics_.push_back({p1, p2 - p1, Vec3(0.f), Vec3(0.f)});
            continue;
        }
        const Vec3 p0 = Control(static_cast<std::ptrdiff_t>(s) - 1);
        const Vec3 p3 = Control(static_cast<std::ptrdiff_t>(s) + 2);
        cubics_.push_back({p1, 0.5f * (p2 - p0), 0.5f * (2.f * p0 - 5.f * p1 + 4.f * p2 - p3),
                           0.5f * (3.f * p1 - p0 - 3.f * p2 + p3)});
    }

    marks_.clear();
    marks_.push_back({0.f, segments > 0 ? glm::length(cubics_[0].Slope(0.f)) : 0.f});
    hint_ = 0;
    const auto n = static_cast<float>(samplesPerSegment_);
    float total = 0.f;
    for (std::size_t s = 0; s < segments; ++s) {
        for (int j = 0; j < samplesPerSegment_; ++j) {
            const float a = static_cast<float>(j) / n;
            const float b = static_cast<float>(j + 1) / n;
            total += ArcLength(s, a, b);
            // Where two segments meet, the speed at the start of the next one is the one that counts.
            const bool last = j + 1 == samplesPerSegment_ && s + 1 < segments;
            marks_.push_back({total, glm::length(last ? cubics_[s + 1].Slope(0.f) : cubics_[s].Slope(b))});
        }
    }
}

float TweenPath::DistanceAtPoint(std::size_t index) const {
    const std::size_t sample =
        std::min(index, points_.size() - 1) * static_cast<std::size_t>(samplesPerSegment_);
    return marks_[sample].length;
}

float TweenPath::ArcLength(std::size_t segment, float a, float b) const {
    if (type_ == PathType::Linear) return (b - a) * glm::length(cubics_[segment].b);
    float sum = 0.f;
    for (int i = 0; i < 3; ++i)
        sum += kWeights[i] * glm::length(cubics_[segment].Slope(a + (b - a) * kNodes[i]));
    return sum * (b - a);
}

void TweenPath::Locate(float distance, std::size_t& segment, float& u) const {
    if (distance >= length()) {
        segment = cubics_.size() - 1;
        u = 1.f;
        return;
    }
    distance = std::max(distance, 0.f);
    // The piece [piece, piece + 1] of the table that holds the distance.
    auto holds = [&](std::size_t i) {
        return i + 1 < marks_.size() && marks_[i].length <= distance && distance < marks_[i + 1].length;
    };
    std::size_t piece = hint_;
    if (!holds(piece)) {
        if (holds(piece + 1)) {
            ++piece;
        } else {
            const auto it = std::upper_bound(marks_.begin(), marks_.end(), distance,
                                             [](float d, const Mark& m) { return d < m.length; });
            piece = static_cast<std::size_t>(it - marks_.begin()) - 1;
        }
        hint_ = piece;
    }
    const std::size_t next = piece + 1;
    const auto n = static_cast<std::size_t>(samplesPerSegment_);
    segment = piece / n;
    const float step = 1.f / static_cast<float>(n);
    const float u0 = static_cast<float>(piece % n) * step;
    const float span = marks_[next].length - marks_[piece].length;
    if (span <= 0.f) {
        u = u0;
        return;
    }
    const float t = (distance - marks_[piece].length) / span;
    const float v0 = marks_[piece].speed;
    const float v1 = marks_[next].speed;
    if (type_ == PathType::Linear || v0 < math::kEpsilon || v1 < math::kEpsilon) {
        u = u0 + step * t;
        return;
    }
    // The parameter as a function of distance, matched in value and slope (1 / speed) at both ends.
    // Slopes are held to three times the secant, which keeps the piece monotonic: where the curve
    // nearly stops (a sharp turn) an unbounded slope would overshoot and make the walker jump back.
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float m0 = std::min(span / v0, 3.f * step);
    const float m1 = std::min(span / v1, 3.f * step);
    u = u0 + step * (-2.f * t3 + 3.f * t2) + m0 * (t3 - 2.f * t2 + t) + m1 * (t3 - t2);
    u = std::clamp(u, u0, u0 + step);
}

void TweenPath::Sample(float distance, Vec3& point, Vec3& tangent) const {
    if (cubics_.empty()) {
        point = points_.empty() ? Vec3(0.f) : points_[0];
        tangent = Vec3(0.f);
        return;
    }
    std::size_t segment = 0;
    float u = 0.f;
    Locate(distance, segment, u);
    point = cubics_[segment].At(u);
    tangent = cubics_[segment].Slope(u);
    if (glm::length(tangent) >= math::kEpsilon || length() <= 0.f) return;
    // A segment of no length has no direction of its own; borrow the nearest one that has.
    for (std::size_t s = segment + 1; glm::length(tangent) < math::kEpsilon && s < cubics_.size(); ++s)
        tangent = cubics_[s].Slope(0.f);
    for (std::size_t s = segment; glm::length(tangent) < math::kEpsilon && s-- > 0;)
        tangent = cubics_[s].Slope(1.f);
}

Vec3 TweenPath::PointAt(float distance) const {
    Vec3 point, tangent;
    Sample(distance, point, tangent);
    return point;
}

Vec3 TweenPath::TangentAt(float distance) const {
    Vec3 point, tangent;
    Sample(distance, point, tangent);
    return tangent;
}

Vec3 TweenPath::Control(std::ptrdiff_t index) const {
    const auto last = static_cast<std::ptrdiff_t>(points_.size()) - 1;
    if (index < 0) return 2.f * points_[0] - points_[1];
    if (index > last)
        return 2.f * points_[static_cast<std::size_t>(last)] - points_[static_cast<std::size_t>(last - 1)];
    return points_[static_cast<std::size_t>(index)];
}

}  // namespace engine
