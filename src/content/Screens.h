#pragma once
// The game scene's canvas and its screens: the home screen, the in-race header and the end of level.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace snowbridge {
class CanvasManager;
}

namespace snowbridge::content {

struct Screens {
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<CanvasManager> canvasManager;
};

// Builds the canvas with its panels and binds the buttons to their handlers.
Screens BuildScreens(engine::Scene& scene);

}  // namespace snowbridge::content
