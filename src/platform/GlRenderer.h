#pragma once
// GlRenderer: draws the loaded scenes with OpenGL 3.3 core, camera by camera in order of depth, each
// into its viewport and only the layers of its culling mask, then the UI over everything.
//
// For each camera: every live MeshRenderer lit by one sun and an ambient term (vertex colours times the
// material colour; Unlit materials flat), the sky gradient of the active scene's skybox wherever
// nothing opaque stands, the TrailRenderers as ribbons along their points, soft blob shadows under
// moving bodies, then the UI draw list on top. Meshes are uploaded once and kept while their Mesh
// lives. Opaque meshes of objects without a Rigidbody whose transforms have stood still for a few
// frames are merged in world space, one buffer per material, layer and stretch of the course, and drawn
// in one call each. Whatever lies wholly outside a camera's view volume is left out; opaque draws go
// nearest first. The 3D view may be drawn at a fraction of the screen's resolution and stretched over
// it; the UI is drawn at full resolution, with blending only where a quad lets something show through.
#include <memory>

#include "platform/UiDraw.h"

namespace engine {
class Engine;
}

namespace platform {

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshesUploaded = 0;
    int staticBatched = 0;  // Renderers drawn as part of a merged batch of still meshes.
    int culled = 0;         // Draws left out because their bounds lay outside a camera's view.
    int sceneWidth = 0;     // The pixels the 3D view was drawn at (less than the screen's when scaled).
    int sceneHeight = 0;
};

class GlRenderer {
  public:
    // Needs the window's GL context to be current.
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws one frame into the default framebuffer of `width` x `height` pixels.
    void Render(engine::Engine& engine, int width, int height, const UiDrawList* ui = nullptr);
    const FrameStats& lastFrame() const { return stats_; }
    // Makes ahead, while nothing much is drawn (the loading screen), what later frames would otherwise
    // make as they go: the buffers of every mesh of the loaded scenes, shown or hidden, the textures
    // the quads of `ui` name, and each shader program's first draw in every state it is drawn in (into
    // a picture of its own). Draws nothing on the screen.
    void Prepare(engine::Engine& engine, const UiDrawList* ui = nullptr);
    // The fraction of the screen's width and height the 3D view is drawn at, from kMinRenderScale to 1;
    // the UI is always drawn at full resolution over it.
    void setRenderScale(float scale);
    float renderScale() const { return renderScale_; }
    static constexpr float kMinRenderScale = 0.25f;
    // Waits until the GPU has drawn everything asked of it (for timing).
    static void Finish();
    // How many shader programs this process has linked so far (all of them are made with the renderer
    // and first drawn by `Prepare`, so no frame after the loading screen makes one).
    static int ProgramsLinked();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    FrameStats stats_;
    float renderScale_ = 1.f;
};

}  // namespace platform
