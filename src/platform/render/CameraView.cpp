#include "platform/render/CameraView.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "platform/Gl.h"

namespace platform::render {

namespace {

using engine::Mat4;
using engine::Vec3;

// The sky of a scene without a skybox material: blue overhead, paler at the horizon.
constexpr Vec3 kDefaultZenith{0.38f, 0.62f, 0.92f};
constexpr Vec3 kDefaultHorizon{0.82f, 0.90f, 0.98f};

Mat4 ViewProjection(const engine::Camera& cam, PixelRect viewport) {
    const engine::Transform& ct = cam.transform();
    // Our view space looks down +z; OpenGL's looks down -z, so the view flips z.
    const Mat4 camWorld = glm::translate(Mat4(1.f), ct.position()) * glm::mat4_cast(ct.rotation());
    const Mat4 view = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(camWorld);
    const float aspect = static_cast<float>(viewport.w) / static_cast<float>(viewport.h);
    const Mat4 proj = glm::perspective(glm::radians(cam.fieldOfView), aspect, cam.nearClip, cam.farClip);
    return proj * view;
}

}  // namespace

CameraView::CameraView(engine::Engine& engine, const engine::Camera& camera, PixelRect rect)
    : viewport(rect),
      cullingMask(camera.cullingMask),
      clearFlags(camera.clearFlags),
      farClip(camera.farClip),
      position(camera.transform().position()),
      viewProj(ViewProjection(camera, rect)),
      frustum(viewProj) {
    const engine::Material* skyMat = engine.scenes().activeScene().skybox.get();
    zenith = skyMat ? Vec3(skyMat->color) : kDefaultZenith;
    horizon = skyMat ? Vec3(skyMat->secondColor) : kDefaultHorizon;
    if (clearFlags == engine::CameraClearFlags::SolidColor) horizon = Vec3(camera.backgroundColor);
}

void CameraView::Clear() const {
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.w, viewport.h);
    glViewport(viewport.x, viewport.y, viewport.w, viewport.h);
    glDepthMask(GL_TRUE);
    // A sky below the horizon is the horizon's colour: the clear paints it, and the sky pass only the
    // rows where its gradient shows.
    glClearColor(horizon.r, horizon.g, horizon.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace platform::render
