#pragma once
// CanvasAutoScale: draws its canvas through the main camera on the "UI" layer and, on screens taller
// than 2:1 (height to width), scales the canvas by the screen's width so nothing is cut off the sides.
// Runs once, when created.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace snowbridge {

class CanvasAutoScale : public engine::Component {
  public:
    engine::Ref<engine::CanvasScaler> scaler;  // Empty: the scaler on the same object.
    engine::Ref<engine::Canvas> canvas;        // Empty: the canvas on the same object.

    static constexpr float kTallest = 2.f;

  protected:
    void Awake() override;
};

}  // namespace snowbridge
