#pragma once
// Element: the base of pressable scene objects. A touch on its collider (layer and tag "Element")
// presses it; a derived element says what a press does in Action.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "input/IElement.h"

namespace snowbridge {

class Element : public engine::Component, public IElement {
  public:
    static constexpr const char* kTag = "Element";
    static constexpr const char* kLayer = "Element";

    engine::Transform* mTrans = nullptr;  // Its own transform, which lives exactly as long as it does.
    bool isInteractive = true;

    void Press() final { Action(); }
    virtual void Action() {}
    virtual void Init() {}
    virtual bool CheckInteractive() { return isInteractive; }

  protected:
    void Awake() override { mTrans = &transform(); }
};

}  // namespace snowbridge
