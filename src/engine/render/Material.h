#pragma once
// Material: how a surface looks. Shared between renderers (a racer's colour colours all its lanes).
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Material {
    enum class Kind { Lit, Unlit, Sky };

    std::string name;
    Vec4 color{1.f};        // Linear RGBA.
    Vec4 secondColor{1.f};  // Sky: the colour at the horizon (color is the zenith).
    Kind kind = Kind::Lit;
    float smoothness = 0.2f;

    static std::shared_ptr<const Material> Make(std::string name, Vec4 color, Kind kind = Kind::Lit) {
        auto m = std::make_shared<Material>();
        m->name = std::move(name);
        m->color = color;
        m->kind = kind;
        return m;
    }
};

using MaterialPtr = std::shared_ptr<const Material>;

}  // namespace engine
