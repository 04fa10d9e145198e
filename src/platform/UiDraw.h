#pragma once
// UiDraw: what the user interface hands the renderer each frame, drawn over the 3D picture in order.
//
// Positions are in screen pixels of the drawable, origin at the bottom-left, y up (like the pointer).
// A quad is filled with `color`, or, when it names a texture, with the texture's texels in [uv0, uv1]
// multiplied by `color`. Textures are 8-bit images (a glyph atlas, an icon) that the UI side registers
// once and updates when they change; the renderer uploads a texture again when its `version` changes.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace platform {

struct UiTexture {
    // Rgba: four bytes a texel. Coverage: one byte a texel, read as white with that alpha (a glyph
    // atlas holds nothing else, and a quarter of the bytes is a quarter of the memory).
    enum class Format { Rgba, Coverage };

    int width = 0;
    int height = 0;
    Format format = Format::Rgba;
    std::vector<std::uint8_t> texels;  // width * height * bytesPerTexel(), first row at the top.
    std::uint64_t version = 0;         // Bump after changing texels.

    int bytesPerTexel() const { return format == Format::Rgba ? 4 : 1; }
    std::size_t indexOf(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
               static_cast<std::size_t>(bytesPerTexel());
    }
    // The texel at (x, y) as red, green, blue, alpha, whatever the format.
    std::array<std::uint8_t, 4> rgbaAt(int x, int y) const {
        const std::uint8_t* t = &texels[indexOf(x, y)];
        if (format == Format::Coverage) return {255, 255, 255, t[0]};
        return {t[0], t[1], t[2], t[3]};
    }
    std::uint8_t alphaAt(int x, int y) const {
        return texels[indexOf(x, y) + (format == Format::Rgba ? 3 : 0)];
    }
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
