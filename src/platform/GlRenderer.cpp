#include "platform/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "platform/Gl.h"
#include "platform/SceneTarget.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/FrameContents.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Light.h"
#include "platform/render/MeshCache.h"
#include "platform/render/ScenePasses.h"
#include "platform/render/ShaderPrograms.h"
#include "platform/render/StaticBatcher.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiPass.h"

namespace platform {

namespace {
constexpr int kEvictEveryFrames = 300;
// What shows where no camera's viewport reaches.
constexpr engine::Vec4 kOutsideCameras{0.f, 0.f, 0.f, 1.f};
}  // namespace

struct GlRenderer::Impl {
    render::ShaderPrograms programs;
    render::MeshCache meshes;
    render::TextureCache textures;
    render::StaticBatcher batcher;
    render::FrameContents frame;
    render::DrawOrder order;
    render::UiPass ui;
    render::GpuMesh disc;
    render::Light light = render::Light::Course();
    SceneTarget sceneTarget;
    GLuint emptyVao = 0;
    GLsync lastFrameDone = nullptr;
    int frames = 0;

    Impl() {
        glGenVertexArrays(1, &emptyVao);
        render::MakeShadowDisc(disc);
    }
    ~Impl() {
        disc.Release();
        glDeleteVertexArrays(1, &emptyVao);
#ifndef __EMSCRIPTEN__
        if (lastFrameDone) glDeleteSync(lastFrameDone);
#endif
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // A frame starts once the one before it is drawn: a software rasteriser otherwise falls frames
    // behind, holding each queued frame's work in memory, and the frame times say less than they cost.
    void BeginFrame() {
#ifndef __EMSCRIPTEN__
        if (lastFrameDone) {
            glClientWaitSync(lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
            glDeleteSync(lastFrameDone);
            lastFrameDone = nullptr;
        }
#endif
        if (++frames % kEvictEveryFrames == 0) {
            batcher.EvictUnseen(frames);
            meshes.EvictDead();
            textures.EvictDead();
        }
    }

    // The 3D view goes into a smaller picture when drawn below full resolution, stretched over the
    // screen before the UI goes on top at full resolution. True when it does; `stats` gets the size
    // the view is drawn at.
    bool BindScene(int width, int height, float scale, FrameStats& stats) {
        const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
        const int sceneHeight =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
        const bool scaled =
            (sceneWidth < width || sceneHeight < height) && sceneTarget.Bind(sceneWidth, sceneHeight);
        // Stretched by a whole factor, each pixel of the picture becomes a block of the screen's: as
        // sharp as the picture can be. By any other, it is smoothed rather than unevenly blocky.
        if (scaled)
            sceneTarget.Smooth(width % sceneWidth != 0 || height % sceneHeight != 0 ||
                               width / sceneWidth != height / sceneHeight);
        stats.sceneWidth = scaled ? sceneWidth : width;
        stats.sceneHeight = scaled ? sceneHeight : height;
        return scaled;
    }

    void DrawCamera(engine::Engine& engine, const engine::Camera& cam, int width, int height,
                    FrameStats& stats) {
        const render::PixelRect viewport = render::PixelRect::Of(cam.rect, width, height);
        if (viewport.empty()) return;
        const render::CameraView view(engine, cam, viewport);
        view.Clear();
        order.Rank(batcher, frame.items(), view, stats);
        render::BeginLitPass(programs.lit(), view, light);
        render::DrawStillBatches(programs.lit(), order.batches(), stats);
        render::DrawOpaqueMeshes(programs.lit(), order.opaque(), stats);
        if (cam.clearFlags == engine::CameraClearFlags::Skybox)
            render::DrawSky(programs.sky(), emptyVao, view, stats);
        render::DrawTransparentMeshes(programs.lit(), order.transparent(), stats);
        render::DrawGround(programs.lit(), frame, disc, view, light, stats);
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::Finish() {
    glFinish();
}

void GlRenderer::Prepare(engine::Engine& engine, const UiDrawList* uiList) {
    Impl& r = *impl_;
    for (engine::Component* c : engine.registry().all())
        if (auto* mr = dynamic_cast<engine::MeshRenderer*>(c))
            if (mr->mesh && !mr->mesh->indices.empty()) r.meshes.For(mr->mesh, stats_.meshesUploaded);
    if (uiList)
        for (const UiQuad& q : uiList->quads)
            if (q.texture && q.texture->width > 0 && q.texture->height > 0) r.textures.Upload(q.texture);
    r.programs.Warm(r.emptyVao);
    glBindVertexArray(0);
}

void GlRenderer::setRenderScale(float scale) {
    renderScale_ = std::clamp(scale, kMinRenderScale, 1.f);
}

int GlRenderer::ProgramsLinked() {
    return render::ShaderPrograms::linkedSoFar();
}

void GlRenderer::Render(engine::Engine& engine, int width, int height, const UiDrawList* uiList) {
    Impl& r = *impl_;
    stats_ = {};
    r.BeginFrame();
    // Under a screen-wide opaque backdrop (an ad, say) the 3D view cannot show: it is not drawn.
    const std::optional<std::size_t> cover = render::UiPass::Cover(uiList, width, height);
    const bool scaled = !cover && r.BindScene(width, height, renderScale_, stats_);
    if (cover) {
        stats_.sceneWidth = width;
        stats_.sceneHeight = height;
    }
    const int drawWidth = stats_.sceneWidth, drawHeight = stats_.sceneHeight;

    // Outside the cameras' viewports the screen stays black (each camera clears its own depth).
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawWidth, drawHeight);
    glDepthMask(GL_TRUE);
    glClearColor(kOutsideCameras.r, kOutsideCameras.g, kOutsideCameras.b, kOutsideCameras.a);
    glClear(GL_COLOR_BUFFER_BIT);

    const std::vector<engine::Camera*> cameras = engine::Camera::AllInOrder();
    if (!cameras.empty()) {
        r.batcher.Begin(r.frames);
        r.frame.Gather(engine, r.meshes, r.batcher, stats_);
        if (!cover)
            for (const engine::Camera* cam : cameras)
                r.DrawCamera(engine, *cam, drawWidth, drawHeight, stats_);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    if (scaled) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);

    r.ui.Draw(r.programs.ui(), r.programs.uiFlat(), r.programs.uiCopy(), r.textures,
              scaled ? r.sceneTarget.colorTexture() : 0, uiList, width, height, stats_, cover.value_or(0));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
#ifndef __EMSCRIPTEN__
    r.lastFrameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
}

}  // namespace platform
