#pragma once
// Multisampling: whether the window's picture is drawn with smooth (multisampled) edges. A graphics
// card does it nearly for free; a software renderer (Mesa's llvmpipe and the like) pays for every
// sample on the processor, so it gets none and keeps its frame budget.
#include <string_view>

namespace platform {

inline constexpr int kMultisamples = 4;

// Whether the GL_RENDERER string names a renderer that runs on the processor.
bool IsSoftwareRenderer(std::string_view renderer);

}  // namespace platform
