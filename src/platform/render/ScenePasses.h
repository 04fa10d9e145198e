#pragma once
// ScenePasses: the passes that draw one camera's 3D view, one function each, in the order the renderer
// calls them: the lit program set up for the camera, the still batches and the opaque meshes, the sky
// behind whatever is opaque, the see-through meshes, then the ground layer (trails and blob shadows).
#include <span>
#include <vector>

#include "platform/GlRenderer.h"
#include "platform/render/CameraView.h"
#include "platform/render/FrameContents.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Light.h"
#include "platform/render/ShaderPrograms.h"
#include "platform/render/StaticBatcher.h"

namespace platform::render {

// The unit disc a blob shadow is drawn with: dark in the middle, fading out to the rim.
void MakeShadowDisc(GpuMesh& disc);

// Depth on, no blending, the lit program with the camera's view, `light` and the fog.
void BeginLitPass(const LitProgram& lit, const CameraView& view, const Light& light);
// Merged still meshes, in world space.
void DrawStillBatches(const LitProgram& lit, const std::vector<const StaticBatch*>& batches,
                      FrameStats& stats);
void DrawOpaqueMeshes(const LitProgram& lit, std::span<const DrawItem* const> items, FrameStats& stats);
// The sky gradient wherever nothing opaque stands, over the rows where it differs from the horizon's
// colour the camera cleared to; leaves depth writes off.
void DrawSky(const SkyProgram& sky, GLuint emptyVao, const CameraView& view, FrameStats& stats);
// Blended over everything opaque, without depth writes.
void DrawTransparentMeshes(const LitProgram& lit, std::span<const DrawItem* const> items, FrameStats& stats);
// Trails and shadows lie on the ground: blended, no depth writes, pulled towards the eye.
void DrawGround(const LitProgram& lit, const FrameContents& frame, const GpuMesh& disc,
                const CameraView& view, const Light& light, FrameStats& stats);

}  // namespace platform::render
