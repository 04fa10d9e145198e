/*
 * Draws four icons as square RGBA pictures and puts them in the sprite library. Each icon is a
 * function that gives the grey and alpha of one point in the unit square, built from simple
 * inside-or-outside tests. Paint samples such a function over a grid and averages the samples into
 * texels, so a new icon needs just its function and a line in RegisterIcons.
 */
#include "content/Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace snowbridge::content {
namespace {

constexpr int kSize = 128;
constexpr int kSub = 4;  // Samples a side within each texel, for soft edges.

// The default is a clear point; its grey has no effect, because Paint weights grey by alpha.
struct Ink {
    float grey = 1.f;
    float alpha = 0.f;
};

// Shapes in a unit square, x right and y down.
bool Box(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}
// Dividing by the radii turns the test into one against a unit circle, so neither radius may be
// zero.
bool Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.f;
}
float Distance(float x, float y, float cx, float cy) {
    return std::hypot(x - cx, y - cy);
}

engine::SpriteImagePtr Paint(const std::function<Ink(float, float)>& shape) {
    auto image = std::make_shared<engine::SpriteImage>();
    image->width = image->height = kSize;
    image->rgba.resize(static_cast<std::size_t>(kSize * kSize * 4));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float alpha = 0.f, grey = 0.f;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid in the texel, at 0.125, 0.375,
                    // 0.625 and 0.875 of its side.
                    const Ink ink =
                        shape((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSub) / kSize,
                              (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSub) / kSize);
                    alpha += ink.alpha;
                    // Weighted so that clear samples don't tint an edge: 8 samples of grey 0.72
                    // and 8 clear ones give grey 5.76 / 8 = 0.72, stored as 184, with alpha 0.5,
                    // stored as 128.
                    grey += ink.grey * ink.alpha;
                }
            const auto at = static_cast<std::size_t>((y * kSize + x) * 4);
            const float a = alpha / (kSub * kSub);
            // A texel with no covered sample becomes clear white, which also avoids dividing zero
            // by zero.
            const auto g = static_cast<std::uint8_t>(std::lround(255.f * (alpha > 0.f ? grey / alpha : 1.f)));
            image->rgba[at] = image->rgba[at + 1] = image->rgba[at + 2] = g;
            image->rgba[at + 3] = static_cast<std::uint8_t>(std::lround(255.f * a));
        }
    }
    return image;
}

Ink Solid(bool in) {
    return {1.f, in ? 1.f : 0.f};
}

Ink Speaker(float x, float y) {
    const bool body = Box(x, y, 0.1f, 0.37f, 0.3f, 0.63f);
    const float t = (x - 0.3f) / 0.24f;
    // The half-height grows from 0.13, matching the body's right edge, to 0.36 at x = 0.54.
    const bool cone = t >= 0.f && t <= 1.f && std::abs(y - 0.5f) <= 0.13f + 0.23f * t;
    // Two arcs to the right, as far as 50 degrees either side.
    const float r = Distance(x, y, 0.52f, 0.5f);
    const bool facing = x > 0.56f && std::abs(y - 0.5f) <= (x - 0.52f) * 1.2f;
    const bool waves = facing && ((r >= 0.15f && r <= 0.22f) || (r >= 0.3f && r <= 0.37f));
    return Solid(body || cone || waves);
}

Ink Note(float x, float y) {
    const bool heads = Ellipse(x, y, 0.3f, 0.76f, 0.14f, 0.1f) || Ellipse(x, y, 0.74f, 0.68f, 0.14f, 0.1f);
    // Each stem's right side lines up with the right end of its head, at 0.44 and 0.88.
    const bool stems = Box(x, y, 0.38f, 0.22f, 0.44f, 0.76f) || Box(x, y, 0.82f, 0.14f, 0.88f, 0.68f);
    // The beam runs from one stem's top to the other's, a little thicker than the stems.
    const float top = 0.22f + (0.14f - 0.22f) * (x - 0.38f) / 0.5f;
    // With y down, the beam climbs to the right: its top is 0.22 at the first stem, 0.18 halfway
    // and 0.14 at the second.
    const bool beam = x >= 0.38f && x <= 0.88f && y >= top && y <= top + 0.12f;
    return Solid(heads || stems || beam);
}

Ink Phone(float x, float y) {
    // The inner box is cut out as a clear screen, leaving a deeper border below (0.14) than above
    // (0.09).
    const bool shell = Box(x, y, 0.33f, 0.16f, 0.67f, 0.84f) && !Box(x, y, 0.39f, 0.25f, 0.61f, 0.7f);
    // Short strokes either side: the shake.
    const bool near = Box(x, y, 0.2f, 0.34f, 0.25f, 0.66f) || Box(x, y, 0.75f, 0.34f, 0.8f, 0.66f);
    const bool far = Box(x, y, 0.07f, 0.42f, 0.12f, 0.58f) || Box(x, y, 0.88f, 0.42f, 0.93f, 0.58f);
    return Solid(shell || near || far);
}

Ink Coin(float x, float y) {
    const float r = Distance(x, y, 0.5f, 0.5f);
    // Tested from the outside in: past this line the point is on the coin, and past the rim test
    // it is on the face.
    if (r > 0.48f) return {};
    // A darker rim and a darker bar across the middle, as if stamped.
    if (r > 0.36f) return {0.72f, 1.f};
    if (Box(x, y, 0.44f, 0.26f, 0.56f, 0.74f)) return {0.72f, 1.f};
    return {1.f, 1.f};
}

}  // namespace

void RegisterIcons() {
    // Kept for the whole process, as painting is slow: 128 x 128 texels of 16 samples make 262,144
    // shape calls an icon.
    static bool done = false;
    if (done) return;
    done = true;
    engine::SpriteLibrary::Set(kIconSound, Paint(Speaker));
    engine::SpriteLibrary::Set(kIconMusic, Paint(Note));
    engine::SpriteLibrary::Set(kIconVibration, Paint(Phone));
    engine::SpriteLibrary::Set(kIconCoin, Paint(Coin));
}

}  // namespace snowbridge::content
