#pragma once
// UiSprite: a frame picture for an image: the platform's named picture and the colour it is drawn in.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace snowbridge {

struct UiSprite {
    std::string name;
    engine::Vec4 color{1.f};

    void ApplyTo(engine::Image& image) const {
        image.sprite = name;
        image.color = color;
    }
    // Whether `image` shows this picture.
    bool IsOn(const engine::Image& image) const { return image.sprite == name && image.color == color; }
};

}  // namespace snowbridge
