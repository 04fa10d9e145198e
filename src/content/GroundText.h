#pragma once
// Letters laid flat on the ground, made of straight strokes: the multipliers written on the score zones.
// Only the characters those need are drawn ("x" and the digits); any other leaves a gap.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"

namespace snowbridge::content {

// One stroke of a character, in its own cell: 0 to 2 across, 0 to 4 up.
struct GlyphStroke {
    engine::Vec2 from;
    engine::Vec2 to;
};

// The strokes of one character; empty for a character that is not drawn.
const std::vector<GlyphStroke>& GlyphStrokes(char c);

// `text` lying on the plane y = `lift`, read from behind (-z, where the finish camera looks from): its
// tops point to +z, it runs along +x and its middle is at the origin. `height` is a digit's height;
// a dark border keeps the white strokes readable on any colour under them. The mesh's name is `text`.
engine::MeshPtr GroundText(std::string_view text, float height, float lift);

}  // namespace snowbridge::content
