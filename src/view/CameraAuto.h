#pragma once
// CameraAuto: on screens narrower than 1:2 (width to height), fits the game camera's viewport to a
// full-width band of the 1:2 shape, centred vertically. Runs once, when created.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace snowbridge {

class CameraAuto : public engine::Component {
  public:
    engine::Ref<engine::Camera> cameraGameplay;  // Empty: the camera on the same object.
    float defaultOrthoSize = 5.f;                // Kept for the scene; the fitting does not read it.
    float referHeight = 1024.f;
    float referWidth = 512.f;
    float ratio = 0.5f;   // referWidth / referHeight, when created.
    float ratio1 = 0.5f;  // The screen's width / height, when created.

    // The narrowest screen shown whole.
    static constexpr float kNarrowest = 0.5f;

  protected:
    void Awake() override;
};

}  // namespace snowbridge
