#pragma once
// CameraView: one camera as the passes draw it: its viewport, where it stands, its view-projection and
// view volume, the layers it sees and the sky behind it. `Clear` readies its viewport for them.
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/PixelRect.h"

namespace platform::render {

struct CameraView {
    // `viewport` is not empty.
    CameraView(engine::Engine& engine, const engine::Camera& camera, PixelRect viewport);

    // Scissors and sets the viewport, then clears its depth, and its colour to the horizon (a solid-colour
    // camera's colour).
    void Clear() const;
    bool Sees(int layer) const { return (cullingMask & engine::Layers::Bit(layer)) != 0; }

    PixelRect viewport;
    std::uint32_t cullingMask;
    engine::CameraClearFlags clearFlags;
    float farClip;
    engine::Vec3 position;
    engine::Mat4 viewProj;
    Frustum frustum;
    engine::Vec3 zenith;
    engine::Vec3 horizon;  // Also the colour of the fog, and of the clear for a solid-colour camera.
};

}  // namespace platform::render
