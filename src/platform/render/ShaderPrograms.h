#pragma once
// ShaderPrograms: the renderer's programs, compiled and linked together when made, with the
// locations of their uniforms. `Warm` draws each once, in every state the passes draw it in, into a
// picture of its own, so a driver that finishes its shaders on their first draw (Mesa's software
// rasteriser does) does that while the loading bar fills rather than in the first frames shown.
#include "platform/Gl.h"

namespace platform::render {

// Lit meshes, trails and shadows: one sun and two ambient fills, fog towards the horizon.
struct LitProgram {
    GLuint id = 0;
    GLint model = -1, viewProj = -1, normalMat = -1, color = -1, unlit = -1, sunDir = -1, sunColor = -1,
          skyLight = -1, groundLight = -1, camPos = -1, fogColor = -1, fog = -1;
};

// The sky gradient, drawn as one triangle over the viewport at the far plane.
struct SkyProgram {
    GLuint id = 0;
    GLint invViewProj = -1, camPos = -1, zenith = -1, horizon = -1;
};

// UI quads in screen pixels, textured and tinted; the flat one takes its colours from the vertices
// alone (its `texture` stays -1).
struct UiProgram {
    GLuint id = 0;
    GLint screen = -1, texture = -1;
};

class ShaderPrograms {
  public:
    // Needs a current GL context; throws when a shader does not compile or link.
    ShaderPrograms();
    ~ShaderPrograms();
    ShaderPrograms(const ShaderPrograms&) = delete;
    ShaderPrograms& operator=(const ShaderPrograms&) = delete;

    const LitProgram& lit() const { return lit_; }
    const SkyProgram& sky() const { return sky_; }
    const UiProgram& ui() const { return ui_; }
    const UiProgram& uiFlat() const { return uiFlat_; }
    // Copies a texture as it is: the scaled 3D view onto the screen.
    const UiProgram& uiCopy() const { return uiCopy_; }

    // Draws every program in every state it is drawn in, into a small picture of its own; leaves the
    // default framebuffer bound and blending, depth writes and the polygon offset as a frame starts.
    void Warm(GLuint emptyVao);

    // How many programs have been linked in this process, for telling that a frame made none.
    static int linkedSoFar();

  private:
    LitProgram lit_;
    SkyProgram sky_;
    UiProgram ui_;
    UiProgram uiFlat_;
    UiProgram uiCopy_;
};

}  // namespace platform::render
