#pragma once
// Font: a typeface asset that texts name by family ("DejaVu Sans"). The platform draws a text in its
// font's face first and takes any character that face lacks from the default fonts. Shared between
// texts; a text without one draws in the defaults alone.
#include <memory>
#include <string>

namespace engine {

struct Font {
    std::string family;

    static std::shared_ptr<const Font> Make(std::string family) {
        auto f = std::make_shared<Font>();
        f->family = std::move(family);
        return f;
    }
};

using FontPtr = std::shared_ptr<const Font>;

}  // namespace engine
