#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0.f) r += 360.f;
    if (r >= 360.f - 1e-4f) r = 0.f;
    return r;
}
}  // namespace

Quat AngleAxis(float degrees, Vec3 axis) {
    float len = glm::length(axis);
    if (len < kEpsilon) return Identity();
    // With +x right, +y up and +z forward, the ordinary rotation already turns +z into +x for yaw 90,
    // +z into -y for pitch 90 and +x into +y for roll 90.
    return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quat Euler(Vec3 d) {
    // The axes are unit length to the bit, so AngleAxis's normalising would leave them as they are.
    return glm::angleAxis(d.y * kDegToRad, Up()) * glm::angleAxis(d.x * kDegToRad, Right()) *
           glm::angleAxis(d.z * kDegToRad, Forward());
}

Vec3 ToEuler(Quat q) {
    // Inverse of Euler(): R = Ry * Rx * Rz. Read x from the rotated forward's height, y from its heading,
    // z from how the right axis is rolled.
    Mat4 m = glm::mat4_cast(glm::normalize(q));
    Vec3 f = Vec3(m[2]);  // Rotated +z.
    Vec3 r = Vec3(m[0]);  // Rotated +x.
    Vec3 u = Vec3(m[1]);  // Rotated +y.
    float sx = std::clamp(-f.y, -1.f, 1.f);
    float x = std::asin(sx) * kRadToDeg;
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(f.x, f.z) * kRadToDeg;
        z = std::atan2(r.y, u.y) * kRadToDeg;
    } else {
        // Looking straight up or down: yaw and roll mix; put it all in yaw.
        y = std::atan2(-r.z, r.x) * kRadToDeg;
        z = 0.f;
    }
    return {Wrap360(x), Wrap360(y), Wrap360(z)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < kEpsilon) return Identity();
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < kEpsilon) {
        // Forward parallel to up: any right axis will do; keep it stable.
        r = glm::cross(Forward(), f);
        if (glm::length(r) < kEpsilon) r = Right();
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Quat Slerp(Quat a, Quat b, float t) {
    return glm::slerp(a, b, t);
}

float Angle(Quat a, Quat b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return 2.f * std::acos(d) * kRadToDeg;
}

bool NearlyEqual(Vec3 a, Vec3 b, float tolerance) {
    return glm::length(a - b) <= tolerance;
}
float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

float WrapAngle180(float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (r <= -180.f) r += 360.f;
    if (r > 180.f) r -= 360.f;
    return r;
}

}  // namespace engine::math
