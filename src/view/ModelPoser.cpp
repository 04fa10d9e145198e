/*
 * Animates a character from code: it turns the animator's state name and clip time into offsets
 * for seven named parts and, in some states, the whole model. Awake stores the rest pose, and each
 * LateUpdate has PoseFor fill a fresh Pose and applies it to that stored rest, so offsets do not
 * add up from frame to frame. Without a clip or a known state, and on disabling, Restore puts the
 * rest pose back.
 */
#include "view/ModelPoser.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace snowbridge {

using engine::Quat;
using engine::Vec3;

namespace {

constexpr float kTau = 6.2831853f;
// Awake finds the children by these names and stores them by index, so the order must match the
// part constants such as LegL.
constexpr const char* kPartNames[ModelPoser::kParts] = {"Torso", "Head", "Hat", "ArmL",
                                                        "ArmR",  "LegL", "LegR"};
// The upper body leans about the hips.
const Vec3 kHip{0.f, 0.45f, 0.f};

// Offsets from the rest pose. Angles in degrees about the part's own pivot (shoulder, hip); a
// negative x swings a limb forward, a negative z raises the left arm out to the side.
struct Pose {
    Vec3 turn[ModelPoser::kParts]{};
    Vec3 lean{0.f};  // The torso, head, hat and arms together, about the hips.
    Vec3 bob{0.f};   // The same parts, moved.
    Vec3 rootTurn{0.f};
    Vec3 rootLift{0.f};
    bool movesRoot = false;
};

// Eases in and out with no speed at either end: 0.25 gives about 0.16, 0.5 gives 0.5.
float Smooth(float u) {
    u = std::clamp(u, 0.f, 1.f);
    return u * u * (3.f - 2.f * u);
}

// Piecewise smooth curve through (time, value) keys in time order.
template <std::size_t N>
float Keys(const std::array<std::pair<float, float>, N>& keys, float t) {
    // Holds the first value before the first key and the last value after the last; between two
    // keys it eases, so each key is a brief stop.
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < N; ++i) {
        const auto [t1, v1] = keys[i];
        const auto [t0, v0] = keys[i - 1];
        if (t <= t1) return v0 + (v1 - v0) * Smooth(t1 > t0 ? (t - t0) / (t1 - t0) : 1.f);
    }
    return keys.back().second;
}

// Each arm swings against the leg on its side. At s = 1 with legs = 35 the left leg is 35 degrees
// forward and the right 35 back.
void Stride(Pose& p, float s, float legs, float arms) {
    p.turn[ModelPoser::LegL].x = -legs * s;
    p.turn[ModelPoser::LegR].x = legs * s;
    p.turn[ModelPoser::ArmL].x = arms * s;
    p.turn[ModelPoser::ArmR].x = -arms * s;
    p.turn[ModelPoser::ArmL].z = -8.f;
    p.turn[ModelPoser::ArmR].z = 8.f;
}

float KickTime(const engine::AnimationClip& clip) {
    for (const auto& e : clip.events)
        if (e.name == "Event_Kick") return e.time;
    // A clip without the event is taken to hit at 45 percent of its length.
    return clip.length * 0.45f;
}

// False for a state without a pose of its own: the model then stands at rest.
bool PoseFor(std::string_view state, float t, const engine::AnimationClip& clip, Pose& p) {
    const float len = std::max(clip.length, 1e-3f);
    const float phase = kTau * t / len;
    const float s = std::sin(phase);
    // Highest as the legs pass each other, at s = 0, so the body bobs twice per cycle.
    const float stepBob = std::abs(std::cos(phase));
    if (state == "Idle") {
        p.bob.y = 0.012f * s;
        p.turn[ModelPoser::ArmL].z = -4.f - 2.f * s;
        p.turn[ModelPoser::ArmR].z = 4.f + 2.f * s;
        p.turn[ModelPoser::Head].x = 2.f * s;
    } else if (state == "Run") {
        Stride(p, s, 35.f, 30.f);
        p.lean.x = 8.f;
        p.bob.y = 0.03f * stepBob;
    } else if (state == "RunFast") {
        Stride(p, s, 50.f, 45.f);
        p.lean.x = 14.f;
        p.bob.y = 0.045f * stepBob;
    } else if (state == "Boost") {
        Stride(p, s, 55.f, 25.f);
        // Added after Stride has set the swing, shifting both arms 35 degrees back.
        p.turn[ModelPoser::ArmL].x += 35.f;
        p.turn[ModelPoser::ArmR].x += 35.f;
        p.lean.x = 20.f;
        p.bob.y = 0.05f * stepBob;
    } else if (state == "Push") {
        Stride(p, s, 30.f, 0.f);
        p.turn[ModelPoser::ArmL] = {-75.f + 8.f * s, 0.f, -5.f};
        p.turn[ModelPoser::ArmR] = {-75.f - 8.f * s, 0.f, 5.f};
        p.lean.x = 28.f;
        p.bob.y = 0.02f * stepBob;
    } else if (state == "Die") {
        // The fall takes at most 0.55 seconds; Smooth then stays at 1, so a longer clip keeps the
        // model lying.
        const float u = Smooth(t / std::min(len, 0.55f));
        p.movesRoot = true;
        p.rootTurn.x = -90.f * u;
        p.rootLift.y = 0.28f * u;
        p.turn[ModelPoser::ArmL].z = -120.f * u;
        p.turn[ModelPoser::ArmR].z = 120.f * u;
        p.turn[ModelPoser::LegL].x = -15.f * u;
        p.turn[ModelPoser::LegR].x = -25.f * u;
        p.turn[ModelPoser::Head].x = -10.f * u;
    } else if (state == "Kick") {
        const float at = KickTime(clip);
        // With a hit at 0.45 in a 1-second clip, the leg goes back 45 degrees by 0.29, reaches 95
        // forward at 0.45, is at 60 by 0.65 and rests at 1.
        const float swing = Keys(
            std::array<std::pair<float, float>, 5>{
                {{0.f, 0.f}, {0.65f * at, 45.f}, {at, -95.f}, {std::min(at + 0.2f, len), -60.f}, {len, 0.f}}},
            t);
        // Zero while the leg swings back and 1 at the hit, so the arms and standing leg counter
        // only the forward kick.
        const float k = std::max(0.f, -swing / 95.f);
        p.turn[ModelPoser::LegR].x = swing;
        p.turn[ModelPoser::LegL].x = 10.f * k;
        p.turn[ModelPoser::ArmL].x = -40.f * k;
        p.turn[ModelPoser::ArmR].x = 30.f * k;
        p.turn[ModelPoser::ArmL].z = -25.f * k;
        p.turn[ModelPoser::ArmR].z = 25.f * k;
        p.lean.x = -10.f * k + 6.f * std::max(0.f, swing / 45.f);
    } else if (state == "IceMove") {
        p.turn[ModelPoser::LegL].x = -15.f * s;
        p.turn[ModelPoser::LegR].x = 15.f * s;
        p.turn[ModelPoser::ArmL].z = -75.f + 10.f * s;
        p.turn[ModelPoser::ArmR].z = 75.f + 10.f * s;
        p.lean = {12.f, 0.f, 6.f * s};
    } else if (state == "IceJump") {
        // Half a sine: 0 at take-off and landing, 1 midway, so the jump ends where it began.
        const float h = std::sin(3.1415927f * std::clamp(t / len, 0.f, 1.f));
        p.movesRoot = true;
        p.rootLift.y = 0.45f * h;
        p.turn[ModelPoser::LegL].x = -30.f * h;
        p.turn[ModelPoser::LegR].x = 20.f * h;
        p.turn[ModelPoser::ArmL].z = -120.f * h;
        p.turn[ModelPoser::ArmR].z = 120.f * h;
        p.lean.x = -5.f * h;
    } else if (state == "Cheer") {
        const float wave = std::sin(2.f * phase);
        p.movesRoot = true;
        p.rootLift.y = 0.08f * std::abs(s);
        p.turn[ModelPoser::ArmL].z = -150.f + 20.f * wave;
        p.turn[ModelPoser::ArmR].z = 150.f + 20.f * wave;
        p.turn[ModelPoser::Head].x = -8.f;
    } else {
        return false;
    }
    return true;
}

}  // namespace

void ModelPoser::Awake() {
    animator_ = GetComponent<engine::Animator>();
    root_ = {gameObject(), transform().localPosition(), transform().localRotation()};
    for (int i = 0; i < kParts; ++i) {
        Rest& rest = parts_[static_cast<std::size_t>(i)];
        // A part that is not found leaves its entry empty, and the later loops skip it.
        if (engine::Transform* t = transform().Find(kPartNames[i]))
            rest = {t->gameObject(), t->localPosition(), t->localRotation()};
    }
}

void ModelPoser::LateUpdate() {
    const engine::Animator* anim = animator_.get();
    const engine::AnimationClip* clip = anim ? anim->clip() : nullptr;
    Pose pose;
    if (!clip || !PoseFor(anim->stateName(), anim->clipTime(), *clip, pose)) {
        Restore();
        return;
    }
    const Quat lean = engine::math::Euler(pose.lean);
    for (int i = 0; i < kParts; ++i) {
        const Rest& rest = parts_[static_cast<std::size_t>(i)];
        engine::GameObject* g = rest.object.get();
        if (!g) continue;
        const Quat turn = engine::math::Euler(pose.turn[i]);
        if (i == LegL || i == LegR) {
            g->transform().setLocalPosition(rest.position);
            g->transform().setLocalRotation(rest.rotation * turn);
        } else {
            // Turning the offset from the hips swings the part on an arc: at 0.8 above them, an
            // 8-degree lean moves it 0.11 along z and lowers it by under 0.01.
            g->transform().setLocalPosition(kHip + lean * (rest.position - kHip) + pose.bob);
            // Read right to left: the part's own turn, its rest rotation, then the lean of the
            // whole upper body.
            g->transform().setLocalRotation(lean * rest.rotation * turn);
        }
    }
    if (pose.movesRoot) {
        // The lift is in the model's own size, so small and tall racers hop alike.
        const Vec3 lift = pose.rootLift * transform().localScale().y;
        transform().setLocalPosition(root_.position + lift);
        transform().setLocalRotation(root_.rotation * engine::math::Euler(pose.rootTurn));
        rootPosed_ = true;
    } else {
        RestoreRoot();
    }
}

void ModelPoser::OnDisable() {
    Restore();
}

void ModelPoser::Restore() {
    for (const Rest& rest : parts_) {
        if (engine::GameObject* g = rest.object.get()) {
            g->transform().setLocalPosition(rest.position);
            g->transform().setLocalRotation(rest.rotation);
        }
    }
    RestoreRoot();
}

void ModelPoser::RestoreRoot() {
    // Writes the root only when a pose has moved it, leaving a position set by other code alone
    // between such poses.
    if (!rootPosed_) return;
    rootPosed_ = false;
    transform().setLocalPosition(root_.position);
    transform().setLocalRotation(root_.rotation);
}

}  // namespace snowbridge
