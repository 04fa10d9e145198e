#pragma once
// UiPass: the UI draw list over the whole screen at full resolution, after the 3D view (stretched over
// the screen first when it was drawn smaller). Quads in a row that share a texture and whether they hide
// what lies under them go out in one draw; what hides everything under it is drawn without blending,
// which a software rasteriser pays for per pixel. Large textured quads go out in cells: clear ones are
// left out, plain white ones filled flat, and only the rest read the texture. A texture one texel wide or
// high is a ramp: it goes out as vertex colours in bands, with no texture read at all; a round one (a
// disc or a ring) goes out as the shape itself, its soft edges as thin fading rims.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/GlRenderer.h"
#include "platform/StreamBuffer.h"
#include "platform/UiDraw.h"
#include "platform/render/ShaderPrograms.h"
#include "platform/render/TextureCache.h"

namespace platform::render {

class UiPass {
  public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // `scene` is the texture of the 3D view to stretch under the UI (through `copy`), or 0 when it was
    // drawn straight to the screen. Quads before `first` are left out.
    void Draw(const UiProgram& textured, const UiProgram& flat, const UiProgram& copy, TextureCache& textures,
              GLuint scene, const UiDrawList* list, int width, int height, FrameStats& stats,
              std::size_t first = 0);
    // The last quad of `list` that hides the whole screen (a flat, opaque colour over all of it, such as
    // an ad's backdrop), if one does: nothing drawn before it can show.
    static std::optional<std::size_t> Cover(const UiDrawList* list, int width, int height);

  private:
    struct UiVertex {
        engine::Vec2 position;
        engine::Vec2 uv;
        engine::Vec4 color;
    };
    struct Run {
        GLuint texture;
        bool opaque;
        std::size_t first, count;
    };
    void AddQuad(engine::Vec2 min, engine::Vec2 max, engine::Vec2 uv0, engine::Vec2 uv1, engine::Vec4 color,
                 GLuint texture, bool opaque);
    // A quad whose colour runs from `low` along its bottom edge to `high` along its top (or from its
    // left edge to its right when `across`), in one flat colour ramp.
    void AddRampQuad(engine::Vec2 min, engine::Vec2 max, engine::Vec4 low, engine::Vec4 high, bool across,
                     GLuint white, bool opaque);
    void AddRamp(const UiQuad& q, GLuint white);
    void AddRound(const UiQuad& q, GLuint white);
    // The band between radii `r0` and `r1` round `center` (x and y scaled by `stretch`), its colour
    // going from `c0` to `c1` across it.
    void AddRoundBand(engine::Vec2 center, engine::Vec2 stretch, float r0, float r1, engine::Vec4 c0,
                      engine::Vec4 c1, int segments, GLuint white);
    void AddInCells(const UiQuad& q, GpuTexture& g, GLuint white, bool solid);

    GLuint vao_ = 0;
    StreamBuffer buffer_;
    std::vector<UiVertex> vertices_;
    std::vector<Run> runs_;
    std::vector<float> cuts_;                      // Where a ramp's bands meet, as fractions along it,
    std::vector<engine::Vec4> cutColors_;          // and its colour there.
    std::vector<std::vector<engine::Vec2>> rims_;  // The unit circle in N steps, at index N.
};

}  // namespace platform::render
