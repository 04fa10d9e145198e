#pragma once
// The game scene's canvas and its screens: the home screen, the in-race header and the end of level,
// and the on-screen stick's own canvas above them.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/input/Joystick.h"

namespace snowbridge {
class CanvasManager;
class JoystickView;
}  // namespace snowbridge

namespace snowbridge::content {

struct Screens {
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<CanvasManager> canvasManager;
    engine::Ref<JoystickView> joystickView;
};

// Builds the canvas with its panels and binds the buttons to their handlers; shows `joystick`.
Screens BuildScreens(engine::Scene& scene, engine::Joystick& joystick);

// A canvas of its own, over the screens and without presses, that shows `joystick` while it is held.
JoystickView& BuildJoystickView(engine::Scene& scene, engine::Joystick& joystick);

}  // namespace snowbridge::content
