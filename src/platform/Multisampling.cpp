#include "platform/Multisampling.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {

bool IsSoftwareRenderer(std::string_view renderer) {
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Unknown counts as software: smooth edges are a nicety, a slow frame is not.
    if (lower.empty()) return true;
    for (const char* name :
         {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast", "microsoft basic render"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace platform
