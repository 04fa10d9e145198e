#pragma once
// Vector and rotation types of the engine, and the few conversions the game needs.
//
// Conventions, used everywhere in the engine and the game:
//  - +x is right, +y is up, +z is forward (the course runs along +z);
//  - angles are in degrees at every public interface;
//  - Euler angles (x, y, z) apply z first, then x, then y: yaw 90 turns +z into +x.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kEpsilon = 1e-5f;

inline Vec3 Forward() {
    return {0.f, 0.f, 1.f};
}
inline Vec3 Up() {
    return {0.f, 1.f, 0.f};
}
inline Vec3 Right() {
    return {1.f, 0.f, 0.f};
}
inline Quat Identity() {
    return {1.f, 0.f, 0.f, 0.f};
}

// Rotation of `degrees` about `axis`; positive yaw turns forward towards right.
Quat AngleAxis(float degrees, Vec3 axis);

// Euler angles in degrees, z then x then y.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3{x, y, z});
}

// The Euler angles of a rotation, each in [0, 360).
Vec3 ToEuler(Quat q);

// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
// A zero forward gives the identity.
Quat LookRotation(Vec3 forward, Vec3 up = Up());

float Distance(Vec3 a, Vec3 b);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
float Lerp(float a, float b, float t);
Quat Slerp(Quat a, Quat b, float t);
// Angle in degrees between two rotations.
float Angle(Quat a, Quat b);
bool NearlyEqual(Vec3 a, Vec3 b, float tolerance = 1e-4f);
float Clamp01(float v);
// Wraps an angle in degrees into (-180, 180].
float WrapAngle180(float degrees);

}  // namespace math
}  // namespace engine
