#pragma once
// The small option kinds of the tween library.
#include <cstdint>

namespace engine {

enum class LoopType : std::uint8_t {
    Restart,  // Every loop starts again from the start value.
    Yoyo,     // Every other loop plays backwards.
};

enum class RotateMode : std::uint8_t {
    Fast,           // The shortest way to the end rotation (slerp); 360 on an axis is no turn at all.
    FastBeyond360,  // The Euler angles themselves are interpolated, so 360 on x is one full turn.
    LocalAxisAdd,   // The given Euler angles are added about the target's own axes.
};

enum class PathType : std::uint8_t {
    Linear,      // Straight segments between the waypoints.
    CatmullRom,  // A smooth curve through every waypoint.
};

enum class PathMode : std::uint8_t {
    Full3D,     // An oriented path may pitch as well as yaw.
    TopDown2D,  // An oriented path only looks along the ground plane.
};

// Rotation axes a tween leaves alone (their Euler components keep their values).
enum class AxisConstraint : std::uint8_t { None = 0, X = 1, Y = 2, Z = 4 };

constexpr AxisConstraint operator|(AxisConstraint a, AxisConstraint b) {
    return static_cast<AxisConstraint>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasAxis(AxisConstraint set, AxisConstraint axis) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(axis)) != 0;
}

}  // namespace engine
