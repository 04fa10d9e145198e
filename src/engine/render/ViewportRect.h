#pragma once
// The part of the screen a camera draws into, in fractions of the screen from its bottom-left corner.
namespace engine {

struct ViewportRect {
    float x = 0.f;
    float y = 0.f;
    float width = 1.f;
    float height = 1.f;
};

}  // namespace engine
