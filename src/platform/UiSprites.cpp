/*
 * Turns a sprite name and a rectangle into textured quads. Append looks the name up, picks a
 * resolution level from the size on screen, gets the texture from Texture, and sends one quad or a
 * grid of nine through Clip. Texture makes each shape and level once and caches it, so later calls
 * share the same pointer. Apart from the two vertical ramps, the shapes are made by Sliced or
 * Round, which measure each texel's distance from a centre and let a small profile function turn
 * it into alpha.
 */
#include "platform/UiSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/Log.h"

namespace platform {

namespace {

// Unscoped, so a shape converts by itself to the int that Texture and its cache key take.
enum Shape : int { kRoundCorner, kSoftCorner, kDisc, kRing, kGradient, kFade };

struct Sprite {
    const char* name;
    Shape shape;
    // Nine-sliced sprites: the corner's size as a share of the shorter side. Zero: drawn whole.
    float cornerShare;
};

// "rounded" and "pill" share a shape and so its cached textures; the share only changes how large
// the corner is drawn.
constexpr std::array<Sprite, 7> kSprites{{
    {"rounded", kRoundCorner, 0.3f},
    {"pill", kRoundCorner, 0.5f},
    {"shadow", kSoftCorner, 0.5f},
    {"circle", kDisc, 0.f},
    {"ring", kRing, 0.f},
    {"gradient", kGradient, 0.f},
    {"fade", kFade, 0.f},
}};

// Corner sizes (texels) of the sliced textures, and widths of the whole ones.
constexpr std::array<int, 6> kCornerLevels{4, 8, 16, 32, 64, 128};
// Needs as many levels as kCornerLevels, since Texture indexes both with the same level before it
// looks at the shape.
constexpr std::array<int, 6> kWholeLevels{16, 32, 64, 128, 256, 512};
constexpr int kGradientRows = 64;
constexpr float kRingInner = 0.4f;  // Inner radius over the width.
constexpr float kGradientBottom = 0.8f;

const Sprite* Find(const std::string& name) {
    for (const Sprite& s : kSprites)
        if (name == s.name) return &s;
    return nullptr;
}

// The smallest level at least `pixels` big, or the biggest.
template <std::size_t N>
int LevelFor(const std::array<int, N>& levels, float pixels) {
    // Relies on the levels rising: a corner of 20 pixels passes over 4, 8 and 16 and takes index
    // 3, which is 32.
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<float>(levels[i]) >= pixels) return static_cast<int>(i);
    return static_cast<int>(N) - 1;
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Every shape but the gradient is white: those keep only their alpha, a byte a texel.
std::shared_ptr<UiTexture> Make(int width, int height,
                                UiTexture::Format format = UiTexture::Format::Coverage) {
    auto t = std::make_shared<UiTexture>();
    t->width = width;
    t->height = height;
    t->format = format;
    t->texels.assign(static_cast<std::size_t>(width * height * t->bytesPerTexel()), 255);
    t->version = 1;
    return t;
}

// Coverage has no room for `grey` and drops it, so a shape that needs shading must be made as
// Rgba.
void Set(UiTexture& t, int x, int y, float grey, float alpha) {
    std::uint8_t* at = &t.texels[t.indexOf(x, y)];
    if (t.format == UiTexture::Format::Coverage) {
        at[0] = Byte(alpha);
        return;
    }
    at[0] = at[1] = at[2] = Byte(grey);
    at[3] = Byte(alpha);
}

// A sliced texture: four corners of `corner` texels around a flat middle two texels wide. The
// distance `d` is measured from the corner's centre (from the inner edge of the border along the
// straight sides), so every edge texel carries the same profile.
template <class Profile>
std::shared_ptr<UiTexture> Sliced(int corner, Profile profile) {
    const int n = 2 * corner + 2;
    auto t = Make(n, n);
    const float r = static_cast<float>(corner), far = static_cast<float>(n - corner);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            // Zero in the flat middle, growing towards either edge. With a corner of 4, n is 10
            // and far is 6: texel 0 (centre 0.5) and texel 9 (centre 9.5) both give 3.5, and
            // texels 4 and 5 give 0.
            const float px = std::max({0.f, r - cx, cx - far}), py = std::max({0.f, r - cy, cy - far});
            Set(*t, x, y, 1.f, profile(std::sqrt(px * px + py * py), r));
        }
    }
    return t;
}

// Like Sliced but without a flat middle: the distance runs from the centre of the square, and the
// profile also gets half the width.
template <class Profile>
std::shared_ptr<UiTexture> Round(int width, Profile profile) {
    auto t = Make(width, width);
    const float half = static_cast<float>(width) * 0.5f;
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
            Set(*t, x, y, 1.f, profile(std::sqrt(dx * dx + dy * dy), half));
        }
    }
    return t;
}

// Clips `q` to `shown`, moving its texture coordinates along; false when nothing is left.
bool Clip(UiQuad& q, const engine::UiRect& shown) {
    const engine::Vec2 lo = glm::max(q.min, shown.min), hi = glm::min(q.max, shown.max);
    if (hi.x <= lo.x || hi.y <= lo.y) return false;
    // Greater than zero on both axes here, since the overlap just tested lies inside `q`, so the
    // divisions below hold.
    const engine::Vec2 size = q.max - q.min;
    const engine::Vec2 uvSpan = q.uv1 - q.uv0;
    // The span may be negative, as v is from bottom to top, and the same sum serves. A quad from 0
    // to 10 with u from 0 to 1, shown from 5 on, starts at u 0.5.
    const engine::Vec2 uv0 = q.uv0 + (lo - q.min) / size * uvSpan;
    const engine::Vec2 uv1 = q.uv0 + (hi - q.min) / size * uvSpan;
    q.min = lo;
    q.max = hi;
    q.uv0 = uv0;
    q.uv1 = uv1;
    return true;
}

}  // namespace

bool UiSprites::Knows(const std::string& name) {
    return Find(name) != nullptr;
}

UiTexturePtr UiSprites::Texture(int shape, int level) {
    // Makes an empty slot when the key is new. The reference stays good while the texture is made,
    // and filling it is what caches the texture.
    UiTexturePtr& slot = textures_[{shape, level}];
    if (slot) return slot;
    const auto corner = kCornerLevels[static_cast<std::size_t>(level)];
    const auto width = kWholeLevels[static_cast<std::size_t>(level)];
    switch (shape) {
        case kRoundCorner:
            // Half a texel of soft edge either side of the rim.
            slot = Sliced(corner, [](float d, float r) { return r - d; });
            break;
        case kSoftCorner:
            slot = Sliced(corner, [](float d, float r) {
                // Opaque out to 0.3 of the radius, then a smooth fall to clear at the rim;
                // halfway, at 0.65, alpha is 0.5.
                const float t = std::clamp((d - 0.3f * r) / (0.7f * r), 0.f, 1.f);
                return 1.f - t * t * (3.f - 2.f * t);
            });
            break;
        case kDisc: {
            auto t = Round(width, [](float d, float half) { return half - d; });
            t->roundHole = 0.f;
            slot = t;
            break;
        }
        case kRing: {
            auto t = Round(width, [](float d, float half) {
                const float inner = 2.f * kRingInner * half;
                // The nearer of the two rims decides, so both get the same soft edge. At a width
                // of 128 the ring lies between radii 51.2 and 64.
                return std::min(half - d, d - inner);
            });
            // Doubled because roundHole is a share of the radius, while kRingInner is a share of
            // the width.
            t->roundHole = 2.f * kRingInner;
            slot = t;
            break;
        }
        case kGradient:
        case kFade: {
            // One texel wide, as the ramps change only from top to bottom. Sampled at row centres,
            // the gradient's grey runs from about 0.998 to 0.802.
            auto t = Make(1, kGradientRows,
                          shape == kGradient ? UiTexture::Format::Rgba : UiTexture::Format::Coverage);
            for (int y = 0; y < kGradientRows; ++y) {
                const float f = (static_cast<float>(y) + 0.5f) / static_cast<float>(kGradientRows);
                if (shape == kGradient)
                    Set(*t, 0, y, 1.f + (kGradientBottom - 1.f) * f, 1.f);
                else
                    Set(*t, 0, y, 1.f, 1.f - f);
            }
            slot = t;
            break;
        }
        default:
            break;
    }
    return slot;
}

bool UiSprites::Append(const std::string& name, const engine::UiRect& whole, const engine::UiRect& shown,
                       engine::Vec4 color, std::vector<UiQuad>& out) {
    const Sprite* sprite = Find(name);
    if (!sprite) {
        // insert reports true only for a new name, so a sprite asked for at every build is logged
        // once.
        if (reported_.insert(name).second)
            engine::Debug::Log("UI: no sprite named '" + name + "'; drawn plain");
        return false;
    }
    const engine::Vec2 size = whole.size();
    // True although nothing was appended: the name is known, and false would have the caller draw
    // a flat quad instead.
    if (size.x <= 0.f || size.y <= 0.f) return true;
    auto emit = [&](UiQuad q) {
        if (Clip(q, shown)) out.push_back(std::move(q));
    };
    if (sprite->cornerShare <= 0.f) {
        UiQuad q;
        q.min = whole.min;
        q.max = whole.max;
        q.color = color;
        // The ramps have a single size, so they stay at level 0; other levels would only cache
        // copies.
        const int level = sprite->shape == kGradient || sprite->shape == kFade
                              ? 0
                              : LevelFor(kWholeLevels, std::max(size.x, size.y));
        q.texture = Texture(sprite->shape, level);
        emit(std::move(q));
        return true;
    }

    // Capped at half the shorter side so that opposite corners never overlap. A 200 x 40 "pill"
    // gets r = 20 and the level of 32 texels, so n is 66 and edge is 32 / 66.
    const float r = std::min(size.x, size.y) * std::min(sprite->cornerShare, 0.5f);
    const int level = LevelFor(kCornerLevels, r);
    UiTexturePtr texture = Texture(sprite->shape, level);
    const float n = static_cast<float>(texture->width);
    const float edge = static_cast<float>(kCornerLevels[static_cast<std::size_t>(level)]) / n;
    // Columns left to right and rows bottom to top; the texture's first row is its top.
    const std::array<float, 4> xs{whole.min.x, whole.min.x + r, whole.max.x - r, whole.max.x};
    const std::array<float, 4> ys{whole.min.y, whole.min.y + r, whole.max.y - r, whole.max.y};
    const std::array<float, 4> us{0.f, edge, 1.f - edge, 1.f};
    const std::array<float, 4> vs{1.f, 1.f - edge, edge, 0.f};
    // Where the corners take up a whole side, the middle row or column has no size and Clip drops
    // it: that same pill comes to six quads.
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t col = 0; col < 3; ++col) {
            UiQuad q;
            q.min = {xs[col], ys[row]};
            q.max = {xs[col + 1], ys[row + 1]};
            q.color = color;
            q.texture = texture;
            q.uv0 = {us[col], vs[row]};
            q.uv1 = {us[col + 1], vs[row + 1]};
            emit(std::move(q));
        }
    }
    return true;
}

}  // namespace platform
