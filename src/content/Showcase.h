#pragma once
// The skin showcase stage, far below the course on its own layer, with its own camera over the upper
// part of the screen. Hidden until a shop screen shows a skin on it.
#include "content/GameContent.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "view/Cinemacine.h"

namespace snowbridge::content {

inline constexpr engine::Vec3 kShowcasePosition{0.f, -500.f, 0.f};
// The band of the screen the showcase camera draws into; the shop screens keep it clear.
inline constexpr engine::ViewportRect kShowcaseBand{0.f, 0.5f, 1.f, 0.5f};
// The stage's sky, behind the model.
inline constexpr engine::Vec4 kShowcaseSky{0.55f, 0.75f, 0.95f, 1.f};

struct Showcase {
    engine::Ref<Cinemacine> cinemacine;
    engine::Ref<engine::Camera> camera;
};

Showcase BuildShowcase(engine::Scene& scene, const GameContent& content);

}  // namespace snowbridge::content
