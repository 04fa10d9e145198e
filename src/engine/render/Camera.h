#pragma once
// Camera: a view into the scene from its object's transform, looking along its forward (+z).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ViewportRect.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.f;  // Vertical, in degrees.
    float nearClip = 0.3f;
    float farClip = 400.f;
    // Whole screen unless fitted; the rest of the screen stays blank.
    ViewportRect rect;

    // The first live camera on an object tagged "MainCamera", or nullptr.
    static Camera* main();
};

}  // namespace engine
