#pragma once
// ShowcaseLayer: puts the showcase stage on its own layer, so that only the showcase's camera draws it
// (the models it swaps in later take their holder's layer).
#include "engine/core/GameObject.h"

namespace snowbridge::content {

struct ShowcaseLayer {
    // Puts `root` and everything under it on `layer`.
    static void Apply(engine::GameObject& root, int layer);
};

}  // namespace snowbridge::content
