#pragma once
// SceneTarget: an offscreen picture with depth that the 3D view is drawn into when it is drawn at
// less than the screen's resolution; the renderer then stretches its colour over the screen.
#include "platform/Gl.h"

namespace platform {

class SceneTarget {
  public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes the target `width` x `height` (kept while the size stays) and draws into it from now on.
    // False when the GL cannot make one; drawing then stays on the screen.
    bool Bind(int width, int height);
    GLuint colorTexture() const { return color_; }
    // How the picture is read when stretched: blended between its pixels, or each pixel as a block
    // (exact, and cheaper, when the screen is a whole multiple of the picture).
    void Smooth(bool smooth);

  private:
    void Release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool complete_ = false;
    bool smooth_ = true;
};

}  // namespace platform
