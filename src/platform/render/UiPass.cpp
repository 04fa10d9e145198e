/*
 * Turns a list of UI quads into triangles and draws them in list order. Draw picks a way for each
 * quad: plain, round shape, ramp or cells, and the Add methods append to the shared `vertices_`
 * and `runs_`. A run is a stretch of vertices with one texture and one blending choice, so
 * neighbours that agree go out in one draw call. Once everything is gathered, the buffer is filled
 * once and the runs are drawn with the flat, copy or textured program. Much of the work goes into
 * replacing texture sampling and blending with plain vertex colours where the picture allows it.
 */
#include "platform/render/UiPass.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// UI quads of at least this many pixels are drawn in cells of about kCellPixels on a side.
constexpr float kSplitArea = 64.f * 64.f;
constexpr float kCellPixels = 32.f;
constexpr int kMaxCells = 24;
// A round shape's rim is cut in straight steps of about this many pixels, within these counts.
constexpr float kRoundStep = 5.f;
constexpr int kLeastRoundSegments = 16;
constexpr int kMostRoundSegments = 160;

// How far a ramp's bands may blend from its texels, in colour units.
constexpr float kRampTolerance = 1.01f / 255.f;

// The texel colour of a one-texel-wide or -high texture at `t` along it (0 at its first texel's outer
// edge), filtered linearly between texel middles and held at the ends, as the GPU would sample it.
Vec4 RampAt(const UiTexture& tex, float t) {
    const int n = std::max(tex.width, tex.height);
    // Texel middles sit at half steps, hence the 0.5. With 4 texels, t = 0.5 gives 1.5, halfway
    // between texels 1 and 2; t = 0 clamps to texel 0 and t = 1 to texel 3, where `j` stays on the
    // last texel too.
    const float at = std::clamp(t * static_cast<float>(n) - 0.5f, 0.f, static_cast<float>(n - 1));
    const int i = static_cast<int>(at);
    const int j = std::min(i + 1, n - 1);
    const float f = at - static_cast<float>(i);
    const auto texel = [&](int k) {
        const auto p = tex.width == 1 ? tex.rgbaAt(0, k) : tex.rgbaAt(k, 0);
        return Vec4(p[0], p[1], p[2], p[3]) / 255.f;
    };
    return glm::mix(texel(i), texel(j), f);
}

}  // namespace

UiPass::UiPass() {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    // The attribute pointers record the buffer bound at this moment, so `buffer_` must be bound
    // first and keep its id for as long as `vao_` is used.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vao_);
}

void UiPass::AddQuad(Vec2 min, Vec2 max, Vec2 uv0, Vec2 uv1, Vec4 color, GLuint texture, bool opaque) {
    // Only the last run may grow. Joining an earlier one with the same texture would change the
    // order in which overlapping quads are painted.
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().opaque != opaque)
        runs_.push_back({texture, opaque, vertices_.size(), 0});
    const UiVertex a{min, uv0, color}, b{{max.x, min.y}, {uv1.x, uv0.y}, color}, c{max, uv1, color},
        d{{min.x, max.y}, {uv0.x, uv1.y}, color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    runs_.back().count += 6;
}

void UiPass::AddRampQuad(Vec2 min, Vec2 max, Vec4 low, Vec4 high, bool across, GLuint white, bool opaque) {
    if (runs_.empty() || runs_.back().texture != white || runs_.back().opaque != opaque)
        runs_.push_back({white, opaque, vertices_.size(), 0});
    const Vec2 uv(0.5f);
    // Corner a is always at the low end and c at the high end; b and d follow the direction.
    // Across, b on the right is high; otherwise d, at the larger y, is. The fixed uv does no harm,
    // as the colour comes from the vertices alone.
    const UiVertex a{min, uv, low}, b{{max.x, min.y}, uv, across ? high : low}, c{max, uv, high},
        d{{min.x, max.y}, uv, across ? low : high};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    runs_.back().count += 6;
}

void UiPass::AddRamp(const UiQuad& q, GLuint white) {
    const UiTexture& tex = *q.texture;
    const bool across = tex.height == 1 && tex.width > 1;
    const int axis = across ? 0 : 1;
    const int texels = std::max(tex.width, tex.height);
    const float u0 = q.uv0[axis], u1 = q.uv1[axis];
    // The texture is linear between texel middles, so bands cut there blend exactly as it would.
    cuts_.assign({0.f, 1.f});
    // Equal ends would divide by zero below; the quad then shows a single colour, and the cuts at
    // 0 and 1 are enough.
    if (u1 != u0)
        for (int k = 0; k < texels; ++k) {
            // Turns a texel middle into a fraction of the quad. With 4 texels over uv 0 to 1 the
            // cuts fall at 0.125, 0.375, 0.625 and 0.875; with uv 1 to 0 they come out in falling
            // order, which is why they are sorted afterwards.
            const float f = ((static_cast<float>(k) + 0.5f) / static_cast<float>(texels) - u0) / (u1 - u0);
            if (f > 0.f && f < 1.f) cuts_.push_back(f);
        }
    std::sort(cuts_.begin(), cuts_.end());
    const auto colorAt = [&](float f) { return RampAt(tex, u0 + (u1 - u0) * f) * q.color; };
    cutColors_.clear();
    for (const float f : cuts_) cutColors_.push_back(colorAt(f));
    // Cuts that the straight blend between their neighbours already passes through are left out: a
    // linear ramp goes out as one band, and thin bands are what a software rasteriser fills slowest.
    const auto straight = [&](std::size_t from, std::size_t to) {
        for (std::size_t m = from + 1; m < to; ++m) {
            const float f = (cuts_[m] - cuts_[from]) / (cuts_[to] - cuts_[from]);
            const Vec4 off = glm::abs(glm::mix(cutColors_[from], cutColors_[to], f) - cutColors_[m]);
            if (std::max({off.r, off.g, off.b, off.a}) > kRampTolerance) return false;
        }
        return true;
    };
    // Each band reaches as far as the blend stays straight, and the kept cuts are packed to the
    // front of the same arrays. `kept` never passes `to`, so no cut still to be read is
    // overwritten. Four evenly rising texels over the whole quad give 6 cuts but 3 bands: the held
    // ends, 0 to 0.125 and 0.875 to 1, and one blend between them.
    std::size_t kept = 0;
    for (std::size_t anchor = 0; anchor + 1 < cuts_.size();) {
        std::size_t to = anchor + 1;
        while (to + 1 < cuts_.size() && straight(anchor, to + 1)) ++to;
        ++kept;
        cuts_[kept] = cuts_[to];
        cutColors_[kept] = cutColors_[to];
        anchor = to;
    }
    const float length = q.max[axis] - q.min[axis];
    for (std::size_t k = 1; k <= kept; ++k) {
        Vec2 lo = q.min, hi = q.max;
        lo[axis] = q.min[axis] + length * cuts_[k - 1];
        // The last band takes the quad's own edge, free of rounding; inner edges are computed the
        // same way on both sides, so neighbouring bands meet without a gap.
        hi[axis] = k == kept ? q.max[axis] : q.min[axis] + length * cuts_[k];
        const Vec4 low = cutColors_[k - 1], high = cutColors_[k];
        // Blending is decided per band, so a ramp that fades out at one end still draws its
        // full-alpha bands without it.
        AddRampQuad(lo, hi, low, high, across, white, low.a >= 1.f && high.a >= 1.f);
    }
}

void UiPass::AddRoundBand(Vec2 center, Vec2 stretch, float r0, float r1, Vec4 c0, Vec4 c1, int segments,
                          GLuint white) {
    // A hole so wide that no body is left between the two soft edges ends here.
    if (r1 <= r0) return;
    if (runs_.empty() || runs_.back().texture != white || runs_.back().opaque)
        runs_.push_back({white, false, vertices_.size(), 0});
    const Vec2 uv(0.5f);
    // Shapes of different sizes take different step counts: each count's circle is made once.
    if (rims_.size() <= static_cast<std::size_t>(segments))
        rims_.resize(static_cast<std::size_t>(segments) + 1);
    // Taken only after the resize, which may move the vectors and would leave an earlier reference
    // dangling.
    std::vector<Vec2>& rim = rims_[static_cast<std::size_t>(segments)];
    if (rim.empty())
        for (int i = 0; i <= segments; ++i) {
            // The loop includes `segments` itself, so 16 segments make 17 points and the band
            // below can read i + 1 without wrapping.
            const float a = static_cast<float>(i) / static_cast<float>(segments) * 6.2831853f;
            rim.emplace_back(std::cos(a), std::sin(a));
        }
    const auto at = [&](float r, int i) { return center + rim[static_cast<std::size_t>(i)] * stretch * r; };
    for (int i = 0; i < segments; ++i) {
        const UiVertex outA{at(r1, i), uv, c1}, outB{at(r1, i + 1), uv, c1};
        // At radius 0 the inner points all fall on the center, so one triangle per step does
        // instead of two with one of them empty.
        if (r0 <= 0.f) {
            vertices_.insert(vertices_.end(), {UiVertex{center, uv, c0}, outA, outB});
            runs_.back().count += 3;
            continue;
        }
        const UiVertex inA{at(r0, i), uv, c0}, inB{at(r0, i + 1), uv, c0};
        vertices_.insert(vertices_.end(), {inA, outA, outB, inA, outB, inB});
        runs_.back().count += 6;
    }
}

void UiPass::AddRound(const UiQuad& q, GLuint white) {
    const Vec2 size = q.max - q.min;
    const Vec2 center = (q.min + q.max) * 0.5f;
    // Radii in the shape's own units (its half width is 1), stretched to the quad on screen.
    const Vec2 stretch = size * 0.5f;
    // One texel in units of the half width: a texture 64 wide gives 2 / 64 = 0.03125. With a hole
    // of 0.5, the bands run 0.5 to 0.53125, then to 0.96875, then to 1.
    const float texel = 2.f / static_cast<float>(q.texture->width);
    const float hole = q.texture->roundHole;
    const int segments =
        std::clamp(static_cast<int>(std::ceil(std::max(size.x, size.y) * 3.1416f / kRoundStep)),
                   kLeastRoundSegments, kMostRoundSegments);
    // Keeps the quad's colour and drops only alpha; fading to black instead would darken the rim
    // under this blending.
    const Vec4 clear(Vec3(q.color), 0.f);
    // The texture's soft edges run over one texel; blended linearly they read the same.
    AddRoundBand(center, stretch, 1.f - texel, 1.f, q.color, clear, segments, white);
    AddRoundBand(center, stretch, hole <= 0.f ? 0.f : hole + texel, 1.f - texel, q.color, q.color, segments,
                 white);
    if (hole > 0.f) AddRoundBand(center, stretch, hole, hole + texel, clear, q.color, segments, white);
}

void UiPass::AddInCells(const UiQuad& q, GpuTexture& g, GLuint white, bool solid) {
    if (!g.coverage) g.coverage.emplace(*q.texture);
    const Vec2 size = q.max - q.min;
    // A quad 100 by 300 pixels gets 4 by 10 cells of 25 by 30. Beyond 768 pixels the count stays
    // at 24 and the cells grow instead.
    const int nx = std::clamp(static_cast<int>(std::ceil(size.x / kCellPixels)), 1, kMaxCells);
    const int ny = std::clamp(static_cast<int>(std::ceil(size.y / kCellPixels)), 1, kMaxCells);
    const auto corner = [&](int i, int j, Vec2& at, Vec2& uv) {
        const Vec2 f(static_cast<float>(i) / static_cast<float>(nx),
                     static_cast<float>(j) / static_cast<float>(ny));
        // The last corner uses the quad's own edge rather than a computed one, so rounding cannot
        // leave the quad short of its size.
        at = Vec2(i == nx ? q.max.x : q.min.x + size.x * f.x, j == ny ? q.max.y : q.min.y + size.y * f.y);
        uv = Vec2(i == nx ? q.uv1.x : q.uv0.x + (q.uv1.x - q.uv0.x) * f.x,
                  j == ny ? q.uv1.y : q.uv0.y + (q.uv1.y - q.uv0.y) * f.y);
    };
    // White cells first, then the textured ones: cells of one quad never overlap.
    for (int pass = 0; pass < 3; ++pass) {
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                Vec2 lo, hi, uvLo, uvHi;
                corner(i, j, lo, uvLo);
                corner(i + 1, j + 1, hi, uvHi);
                const TextureCoverage::Kind kind = g.coverage->Within(uvLo, uvHi);
                // One pass per kind keeps equal cells together, so a quad adds at most three runs
                // instead of switching at every change of cell. White cells need no sampling,
                // opaque ones need blending only when the tint is translucent, and mixed ones
                // always blend.
                if (pass == 0 && kind == TextureCoverage::Kind::White)
                    AddQuad(lo, hi, Vec2(0.5f), Vec2(0.5f), q.color, white, solid);
                else if (pass == 1 && kind == TextureCoverage::Kind::Opaque)
                    AddQuad(lo, hi, uvLo, uvHi, q.color, g.id, solid);
                else if (pass == 2 && kind == TextureCoverage::Kind::Mixed)
                    AddQuad(lo, hi, uvLo, uvHi, q.color, g.id, false);
            }
        }
    }
}

std::optional<std::size_t> UiPass::Cover(const UiDrawList* list, int width, int height) {
    if (!list) return std::nullopt;
    // Searches from the top down, so the index returned is that of the topmost cover. Quads before
    // it are fully hidden, which makes it fit to pass as `first` to Draw.
    for (std::size_t i = list->quads.size(); i-- > 0;) {
        const UiQuad& q = list->quads[i];
        if (!q.texture && q.color.a >= 1.f && q.min.x <= 0.f && q.min.y <= 0.f &&
            q.max.x >= static_cast<float>(width) && q.max.y >= static_cast<float>(height))
            return i;
    }
    return std::nullopt;
}

void UiPass::Draw(const UiProgram& textured, const UiProgram& flat, const UiProgram& copy,
                  TextureCache& textures, GLuint scene, const UiDrawList* list, int width, int height,
                  FrameStats& stats, std::size_t first) {
    vertices_.clear();
    runs_.clear();
    if (scene)
        AddQuad({0.f, 0.f}, {static_cast<float>(width), static_cast<float>(height)}, {0.f, 0.f}, {1.f, 1.f},
                Vec4(1.f), scene, true);
    if (list && width > 0 && height > 0) {
        for (std::size_t i = first; i < list->quads.size(); ++i) {
            const UiQuad& q = list->quads[i];
            const bool solid = q.color.a >= 1.f;
            if (!q.texture || q.texture->width <= 0 || q.texture->height <= 0) {
                AddQuad(q.min, q.max, q.uv0, q.uv1, q.color, textures.white(), solid);
                continue;
            }
            // The shape is built for the whole picture with v running from 1 to 0. A quad showing
            // only part of it, or turned another way, goes on to the paths below.
            if (q.texture->roundHole >= 0.f && q.uv0 == Vec2(0.f, 1.f) && q.uv1 == Vec2(1.f, 0.f)) {
                AddRound(q, textures.white());
                continue;
            }
            if (q.texture->width == 1 || q.texture->height == 1) {
                AddRamp(q, textures.white());
                continue;
            }
            GpuTexture& g = textures.Upload(q.texture);
            const Vec2 size = q.max - q.min;
            // Texel alpha is not examined for small quads, so they always blend: 63 by 64 pixels
            // is 4032, below the limit of 4096, and stays one quad.
            if (size.x * size.y < kSplitArea)
                AddQuad(q.min, q.max, q.uv0, q.uv1, q.color, g.id, false);
            else
                AddInCells(q, g, textures.white(), solid);
        }
    }
    if (runs_.empty()) return;
    const auto screen = [&](const UiProgram& program) {
        glUseProgram(program.id);
        glUniform2f(program.screen, static_cast<float>(width), static_cast<float>(height));
    };
    // Uniforms belong to the program in use, so each program is selected before its own are set.
    // The textured one comes last, which is what lets `program` start out as its id below.
    screen(flat);
    if (scene) {
        screen(copy);
        glUniform1i(copy.texture, 0);
    }
    screen(textured);
    glUniform1i(textured.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    buffer_.Fill(vertices_.data(), vertices_.size() * sizeof(UiVertex));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const GLuint white = textures.white();
    GLuint program = textured.id;
    for (const Run& run : runs_) {
        if (run.opaque)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        // The texture name alone picks the program. `scene` is tested first because 0 means there
        // is no scene picture.
        const GLuint wanted = run.texture == white            ? flat.id
                              : scene && run.texture == scene ? copy.id
                                                              : textured.id;
        if (wanted != program) {
            glUseProgram(wanted);
            program = wanted;
        }
        // The flat program samples nothing, so the binding can stay as it is.
        if (wanted != flat.id) glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(run.count / 3);
    }
}

}  // namespace platform::render
