#pragma once
// The OpenGL entry points: desktop GL 3.3 core through libepoxy, or WebGL2 (OpenGL ES 3.0) in a browser.
// Shaders are written once, without a version line; kGlslHeader supplies the one this GL reads.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace platform {
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslHeader = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr const char* kGlslHeader = "#version 330 core\n";
#endif
}  // namespace platform
