#pragma once
// UiDraw: what the user interface hands the renderer each frame, drawn over the 3D picture in order.
//
// Positions are in screen pixels of the drawable, origin at the bottom-left, y up (like the pointer).
// A quad is filled with `color`, or, when it names a texture, with the texture's texels in [uv0, uv1]
// multiplied by `color`. Textures are 8-bit RGBA images (a glyph atlas, an icon) that the UI side
// registers once and updates when they change; the renderer uploads a texture again when its
// `version` changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace platform {

struct UiTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, first row at the top.
    std::uint64_t version = 0;       // Bump after changing rgba.
    // At least 0 when the texture is a white disc filling its square, with a hole of this share of its
    // radius, each edge one texel soft: the renderer may then draw it as the shape itself.
    float roundHole = -1.f;
};

using UiTexturePtr = std::shared_ptr<const UiTexture>;

struct UiQuad {
    engine::Vec2 min{0.f};  // Bottom-left corner, pixels.
    engine::Vec2 max{0.f};  // Top-right corner, pixels.
    engine::Vec4 color{1.f};
    UiTexturePtr texture;        // Empty: a flat colour.
    engine::Vec2 uv0{0.f, 1.f};  // Texture coordinates at min (u right, v down the image).
    engine::Vec2 uv1{1.f, 0.f};  // Texture coordinates at max.
};

struct UiDrawList {
    std::vector<UiQuad> quads;  // Back to front.
    void Clear() { quads.clear(); }
};

}  // namespace platform
