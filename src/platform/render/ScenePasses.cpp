/*
 * Draws one camera's view as passes that hand GL state on to each other instead of restoring it.
 * BeginLitPass sets the depth test, the winding and the lit program's camera uniforms; these stay
 * in that program while the sky uses its own, so later passes only bind it again. DrawSky turns
 * depth writes off and DrawGround turns them back on, so the order of the calls matters. The
 * passes add their draw calls and triangles to the shared stats.
 */
#include "platform/render/ScenePasses.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <optional>

#include "platform/render/SkyBand.h"

namespace platform::render {

namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

// Fog starts and is full at these fractions of the camera's far clip.
constexpr float kFogStart = 0.15f;
constexpr float kFogEnd = 0.8f;
// How dark a blob shadow is in its middle, and how many segments make its rim.
constexpr float kShadowDepth = 0.42f;
constexpr int kShadowRimSegments = 24;
// How far the ground layer is pulled towards the eye, so it wins over the surface it lies on.
constexpr float kGroundOffsetFactor = -1.f;
constexpr float kGroundOffsetUnits = -4.f;

// Trails carry their colour and fade in their vertices; the material colour leaves them as they are.
constexpr Vec4 kUntinted{1.f, 1.f, 1.f, 1.f};

const Mat4 kIdentity(1.f);
const glm::mat3 kIdentity3(1.f);

// Any kind other than Lit skips sun, ambient and rim light, but still gets fog, which the shader
// mixes in afterwards.
void SetMaterial(const LitProgram& lit, const engine::Material& material) {
    glUniform4fv(lit.color, 1, glm::value_ptr(material.color));
    glUniform1i(lit.unlit, material.kind == engine::Material::Kind::Lit ? 0 : 1);
}

// Skips the faces turned away from the camera (which side that is, BeginLitPass sets), or draws both.
void Cull(bool on) {
    if (on)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

// With `skipAway`, a solid's faces turned from the camera are left out. A mirrored object's triangles
// wind the other way round, so it is drawn whole.
void DrawMeshes(const LitProgram& lit, std::span<const DrawItem* const> items, bool skipAway,
                FrameStats& stats) {
    // Binds and material uniforms are skipped while the pointer stays the same, which pays off
    // when items come grouped by mesh and material.
    const GpuMesh* boundMesh = nullptr;
    const engine::Material* boundMaterial = nullptr;
    for (const DrawItem* item : items) {
        if (item->mesh != boundMesh) {
            glBindVertexArray(item->mesh->vao);
            boundMesh = item->mesh;
        }
        if (item->material != boundMaterial) {
            SetMaterial(lit, *item->material);
            boundMaterial = item->material;
        }
        // The inverse transpose keeps normals perpendicular to their faces under uneven scaling: a
        // scale of (2, 1, 1) becomes (0.5, 1, 1) for normals. The shader normalises the result.
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item->model)));
        glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(item->model));
        glUniformMatrix3fv(lit.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
        // A scale of (-1, 1, 1) has determinant -1 and turns culling off. So does a mesh whose
        // winding does not follow its normals, since culling could drop its visible faces.
        Cull(skipAway && item->mesh->windsRoundNormals && glm::determinant(glm::mat3(item->model)) > 0.f);
        glDrawElements(GL_TRIANGLES, item->mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += item->mesh->indexCount / 3;
    }
}

// Draws the runs lit, so it relies on the normal matrix DrawGround has set. The identity model
// means the vertices are used as world positions.
void DrawTrails(const LitProgram& lit, const FrameContents& frame, const CameraView& view,
                FrameStats& stats) {
    if (frame.trailRuns().empty()) return;
    glBindVertexArray(frame.trailVao());
    glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(kIdentity));
    glUniform4fv(lit.color, 1, glm::value_ptr(kUntinted));
    glUniform1i(lit.unlit, 0);
    for (const TrailRun& run : frame.trailRuns()) {
        // Runs share one buffer but are drawn separately, because each has its own layer for the
        // camera to accept or refuse.
        if (!view.Sees(run.layer) || run.count == 0) continue;
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(run.count / 3);
    }
}

void DrawShadows(const LitProgram& lit, const std::vector<Shadow>& shadows, const GpuMesh& disc,
                 const CameraView& view, const Light& light, FrameStats& stats) {
    if (shadows.empty()) return;
    glBindVertexArray(disc.vao);
    // The disc's vertices are white, so this uniform gives the colour while their alpha gives the
    // fade.
    glUniform4f(lit.color, light.shadowColor.r, light.shadowColor.g, light.shadowColor.b, 1.f);
    glUniform1i(lit.unlit, 1);
    for (const Shadow& sh : shadows) {
        if (!view.Sees(sh.layer)) continue;
        glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(sh.model));
        glDrawElements(GL_TRIANGLES, disc.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += disc.indexCount / 3;
    }
}

}  // namespace

void MakeShadowDisc(GpuMesh& disc) {
    const Vec3 up(0.f, 1.f, 0.f);
    std::vector<Vertex> v{{Vec3(0.f), up, Vec4(1.f, 1.f, 1.f, kShadowDepth)}};
    std::vector<std::uint32_t> idx;
    // The loop includes the last step, which repeats the first rim point at a full turn and closes
    // the fan. With 24 segments that makes 26 vertices and 24 triangles, from {0, 1, 2} to {0, 24,
    // 25}.
    for (int i = 0; i <= kShadowRimSegments; ++i) {
        const float a = static_cast<float>(i) / kShadowRimSegments * 6.2831853f;
        v.push_back({Vec3(std::cos(a), 0.f, std::sin(a)), up, Vec4(1.f, 1.f, 1.f, 0.f)});
        if (i > 0)
            idx.insert(idx.end(), {0u, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1)});
    }
    disc.Upload(v, idx);
}

void BeginLitPass(const LitProgram& lit, const CameraView& view, const Light& light) {
    glEnable(GL_DEPTH_TEST);
    // The sky triangle lies at the far plane, so it has to pass where the depth equals a buffer
    // cleared to 1; GL_LESS would reject it.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Our meshes wind their outsides counter-clockwise; the view flips z (see CameraView), so on screen
    // an outside winds clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glUseProgram(lit.id);
    glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3fv(lit.sunDir, 1, glm::value_ptr(light.sunDirection));
    glUniform3fv(lit.sunColor, 1, glm::value_ptr(light.sunColor));
    glUniform3fv(lit.skyLight, 1, glm::value_ptr(light.skyAmbient));
    glUniform3fv(lit.groundLight, 1, glm::value_ptr(light.groundAmbient));
    glUniform3fv(lit.camPos, 1, glm::value_ptr(view.position));
    glUniform3fv(lit.fogColor, 1, glm::value_ptr(view.horizon));
    // With a far clip of 200, fog runs from 30 to 160. The shader squares that ramp and mixes in
    // at most 80 percent of the fog colour.
    glUniform2f(lit.fog, view.farClip * kFogStart, view.farClip * kFogEnd);
}

void DrawStillBatches(const LitProgram& lit, const std::vector<const StaticBatch*>& batches,
                      FrameStats& stats) {
    glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(kIdentity));
    glUniformMatrix3fv(lit.normalMat, 1, GL_FALSE, glm::value_ptr(kIdentity3));
    for (const StaticBatch* b : batches) {
        glBindVertexArray(b->gpu.vao);
        // The first entry's material stands for the whole batch, so a batch must have at least one
        // entry.
        SetMaterial(lit, *b->entries.front().key.material);
        Cull(b->gpu.windsRoundNormals);
        glDrawElements(GL_TRIANGLES, b->gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += b->gpu.indexCount / 3;
    }
}

void DrawOpaqueMeshes(const LitProgram& lit, std::span<const DrawItem* const> items, FrameStats& stats) {
    DrawMeshes(lit, items, true, stats);
    // Culling is left as the last mesh or batch set it. The sky triangle winds counter-clockwise
    // on screen, which counts as a back face here, so it would vanish with culling on.
    Cull(false);
}

void DrawSky(const SkyProgram& sky, GLuint emptyVao, const CameraView& view, FrameStats& stats) {
    // Set before the early return, so depth writes are off afterwards even when no band is drawn.
    glDepthMask(GL_FALSE);
    const Mat4 invViewProj = glm::inverse(view.viewProj);
    const std::optional<PixelRect> band = SkyBand(invViewProj, view.position, view.viewport);
    if (!band) return;
    glScissor(band->x, band->y, band->w, band->h);
    glUseProgram(sky.id);
    glUniformMatrix4fv(sky.invViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj));
    glUniform3fv(sky.camPos, 1, glm::value_ptr(view.position));
    glUniform3fv(sky.zenith, 1, glm::value_ptr(view.zenith));
    glUniform3fv(sky.horizon, 1, glm::value_ptr(view.horizon));
    glBindVertexArray(emptyVao);
    // The vertex shader builds the corners (-1,-1), (3,-1) and (-1,3) from gl_VertexID, one
    // triangle that covers the whole view without a vertex buffer.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Widens the scissor to the viewport again, or the following passes would be clipped to the
    // band.
    glScissor(view.viewport.x, view.viewport.y, view.viewport.w, view.viewport.h);
    ++stats.drawCalls;
    ++stats.triangles;
}

void DrawTransparentMeshes(const LitProgram& lit, std::span<const DrawItem* const> items, FrameStats& stats) {
    // Comes before the empty check, so the lit program is current again after the sky even with
    // nothing to draw.
    glUseProgram(lit.id);
    if (items.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A see-through surface that wrote depth would hide others drawn later behind it.
    glDepthMask(GL_FALSE);
    // Through a see-through object its far side shows.
    DrawMeshes(lit, items, false, stats);
}

void DrawGround(const LitProgram& lit, const FrameContents& frame, const GpuMesh& disc,
                const CameraView& view, const Light& light, FrameStats& stats) {
    glUseProgram(lit.id);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kGroundOffsetFactor, kGroundOffsetUnits);
    // The last mesh drawn left its own normal matrix in the program, which would light the trails
    // wrongly.
    glUniformMatrix3fv(lit.normalMat, 1, GL_FALSE, glm::value_ptr(kIdentity3));
    DrawTrails(lit, frame, view, stats);
    DrawShadows(lit, frame.shadows(), disc, view, light, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // glClear obeys the depth mask too, so writes must be on again before the next depth clear and
    // opaque pass.
    glDepthMask(GL_TRUE);
}

}  // namespace platform::render
