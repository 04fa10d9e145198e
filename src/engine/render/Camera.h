#pragma once
// Camera: a view into the scene from its object's transform, looking along its forward (+z).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.f;  // Vertical, in degrees.
    float nearClip = 0.3f;
    float farClip = 400.f;

    // The first live camera on an object tagged "MainCamera", or nullptr.
    static Camera* main();
};

}  // namespace engine
