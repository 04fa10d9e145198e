/*
 * Keeps a colour texture, a depth renderbuffer and the framebuffer joining them as one set, made
 * and dropped together. Bind rebuilds the set only when the size changes, so repeated calls at one
 * size just bind it. Smooth changes how the texture is sampled and skips GL calls when nothing
 * would change. The GL context must be current for all of it, the destructor included.
 */
#include "platform/SceneTarget.h"

namespace platform {

SceneTarget::~SceneTarget() {
    Release();
}

void SceneTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
    complete_ = false;
    // A new texture starts out with linear filters, so the cached flag has to match or Smooth
    // would skip a needed change.
    smooth_ = true;
}

bool SceneTarget::Bind(int width, int height) {
    if (width != width_ || height != height_) {
        Release();
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The size is kept even when the framebuffer is incomplete, so a size the GL refuses is
        // not rebuilt on each call.
        width_ = width;
        height_ = height;
    }
    if (!complete_) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void SceneTarget::Smooth(bool smooth) {
    if (!color_ || smooth == smooth_) return;
    glBindTexture(GL_TEXTURE_2D, color_);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    smooth_ = smooth;
}

}  // namespace platform
