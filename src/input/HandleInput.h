#pragma once
// HandleInput: listens to an InputManager and, on a touch, presses the Element under the finger: a
// ray from the camera through the touch, against the layer "Element" only, hitting an object tagged
// "Element" that has one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "input/InputManager.h"

namespace snowbridge {

class HandleInput : public engine::Component {
  public:
    engine::Ref<InputManager> manager;  // When the scene names none, the run's one.
    bool isActive = false;
    // The camera the touch is seen through: the main camera unless the scene names another (the skin
    // showcase is drawn by its own).
    engine::Ref<engine::Camera> eventCamera;

    void Active() { isActive = true; }
    void Deactive() { isActive = false; }
    // Presses what lies under `position` (screen pixels), if anything.
    void OnTouch(engine::Vec3 position);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    InputManager::InputEvent::Handle startDrag_ = 0;
    InputManager::InputEvent2::Handle touch_ = 0, dragging_ = 0, finishDrag_ = 0, tap_ = 0;
};

}  // namespace snowbridge
