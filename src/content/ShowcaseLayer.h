#pragma once
// ShowcaseLayer: keeps every object under its own on one layer, also the models that the showcase
// puts in while it runs, so that only the showcase's camera draws them.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace snowbridge::content {

class ShowcaseLayer : public engine::Component {
public:
    int layer = 0;

    // Puts `root` and everything under it on `layer`.
    static void Apply(engine::GameObject& root, int layer);

protected:
    void LateUpdate() override { Apply(gameObject(), layer); }
};

}  // namespace snowbridge::content
