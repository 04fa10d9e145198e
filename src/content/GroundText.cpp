#include "content/GroundText.h"

#include <array>

namespace snowbridge::content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr float kCellWidth = 2.f;
constexpr float kCellHeight = 4.f;
constexpr float kGap = 0.7f;
constexpr float kStroke = 0.6f;
constexpr float kBorder = 0.3f;  // Around each stroke, each side.
constexpr Vec4 kInk{1.f, 1.f, 1.f, 1.f};
constexpr Vec4 kEdge{0.1f, 0.13f, 0.3f, 1.f};

// The seven bars of a digit display, corners shared.
constexpr GlyphStroke kTop{{0, 4}, {2, 4}}, kUpperRight{{2, 4}, {2, 2}}, kLowerRight{{2, 2}, {2, 0}},
    kBottom{{0, 0}, {2, 0}}, kLowerLeft{{0, 0}, {0, 2}}, kUpperLeft{{0, 2}, {0, 4}}, kMiddle{{0, 2}, {2, 2}};

float CellWidth(char c) {
    return c == 'x' ? 1.8f : kCellWidth;
}

// A flat bar from a to b (in the ground's x and z), `width` across, its ends carried on by half the
// width so that bars meeting at a corner close it.
void AddBar(engine::Mesh& m, Vec2 a, Vec2 b, float width, float y, Vec4 color) {
    const Vec2 along = glm::normalize(b - a) * (width * 0.5f);
    const Vec2 side{-along.y, along.x};
    const Vec2 corners[] = {a - along - side, b + along - side, b + along + side, a - along + side};
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (Vec2 p : corners) {
        m.positions.push_back({p.x, y, p.y});
        m.normals.push_back({0.f, 1.f, 0.f});
        m.colors.push_back(color);
    }
    // Facing up whichever way the bar runs.
    const Vec3 e1 = m.positions[base + 1] - m.positions[base], e2 = m.positions[base + 2] - m.positions[base];
    const bool up = glm::cross(e1, e2).y > 0.f;
    for (std::uint32_t i :
         up ? std::array<std::uint32_t, 6>{0, 1, 2, 0, 2, 3} : std::array<std::uint32_t, 6>{0, 2, 1, 0, 3, 2})
        m.indices.push_back(base + i);
}

}  // namespace

const std::vector<GlyphStroke>& GlyphStrokes(char c) {
    static const std::vector<GlyphStroke> kNone;
    static const std::array<std::vector<GlyphStroke>, 10> kDigits{{
        {kTop, kUpperRight, kLowerRight, kBottom, kLowerLeft, kUpperLeft},
        {{{1.2f, 0}, {1.2f, 4}}, {{1.2f, 4}, {0.3f, 3.2f}}},
        {kTop, kUpperRight, kMiddle, kLowerLeft, kBottom},
        {kTop, kUpperRight, kMiddle, kLowerRight, kBottom},
        {kUpperLeft, kMiddle, kUpperRight, kLowerRight},
        {kTop, kUpperLeft, kMiddle, kLowerRight, kBottom},
        {kTop, kUpperLeft, kMiddle, kLowerLeft, kLowerRight, kBottom},
        {kTop, kUpperRight, kLowerRight},
        {kTop, kUpperRight, kLowerRight, kBottom, kLowerLeft, kUpperLeft, kMiddle},
        {kTop, kUpperRight, kLowerRight, kBottom, kUpperLeft, kMiddle},
    }};
    static const std::vector<GlyphStroke> kTimes{{{0, 0}, {1.8f, 2.6f}}, {{0, 2.6f}, {1.8f, 0}}};
    if (c >= '0' && c <= '9') return kDigits[static_cast<std::size_t>(c - '0')];
    if (c == 'x') return kTimes;
    return kNone;
}

engine::MeshPtr GroundText(std::string_view text, float height, float lift) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = std::string(text);
    float total = 0.f;
    for (std::size_t i = 0; i < text.size(); ++i)
        total += CellWidth(text[i]) + (i + 1 < text.size() ? kGap : 0.f);
    const float scale = height / kCellHeight;
    const Vec2 origin{-total * 0.5f, -kCellHeight * 0.5f};
    // The border first and a little lower, so the white lies on it.
    for (int pass = 0; pass < 2; ++pass) {
        const float width = (pass == 0 ? kStroke + 2.f * kBorder : kStroke) * scale;
        const float y = lift + (pass == 0 ? 0.f : 0.015f);
        float x = 0.f;
        for (char c : text) {
            for (const GlyphStroke& s : GlyphStrokes(c)) {
                // Across runs with +x; up in the cell runs with +z, away from the camera behind.
                const Vec2 a = (origin + Vec2(x, 0.f) + s.from) * scale,
                           b = (origin + Vec2(x, 0.f) + s.to) * scale;
                AddBar(*m, a, b, width, y, pass == 0 ? kEdge : kInk);
            }
            x += CellWidth(c) + kGap;
        }
    }
    // Centred on what is drawn: a 1 leaves most of its cell empty.
    Vec3 lo, hi;
    m->Bounds(lo, hi);
    for (Vec3& p : m->positions) p.x -= (lo.x + hi.x) * 0.5f;
    return m;
}

}  // namespace snowbridge::content
