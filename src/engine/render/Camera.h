#pragma once
// Camera: a view into the scene from its object's transform, looking along its forward (+z).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Ray.h"
#include "engine/render/ViewportRect.h"

namespace engine {

// What a camera's viewport shows before its objects are drawn: the scene's sky, a flat colour, or
// whatever cameras drawn before it left there (only the depth is cleared).
enum class CameraClearFlags { Skybox, SolidColor, DepthOnly };

class Camera : public Component {
  public:
    float fieldOfView = 60.f;  // Vertical, in degrees.
    float nearClip = 0.3f;
    float farClip = 400.f;
    // Whole screen unless fitted; the rest of the screen stays blank.
    ViewportRect rect;
    // Cameras draw in increasing depth; a later one draws over an earlier one inside its viewport.
    float depth = 0.f;
    // The layers whose objects this camera draws.
    std::uint32_t cullingMask = Layers::kAllLayers;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Vec4 backgroundColor{0.2f, 0.25f, 0.35f, 1.f};

    // The ray from the eye through a point of the screen (pixels from the bottom-left corner, y up; z is
    // ignored), as this camera projects it inside its viewport onto a screen of the device's size. It
    // starts on the near plane; a point outside the viewport gives the ray that the projection extends to.
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ScreenPointToRay(Vec3 screen, float screenWidth, float screenHeight) const;

    // The first live camera on an object tagged "MainCamera", or nullptr.
    static Camera* main();
    // Every live, enabled camera in drawing order (by depth; equal depths keep creation order).
    static std::vector<Camera*> AllInOrder();
};

}  // namespace engine
