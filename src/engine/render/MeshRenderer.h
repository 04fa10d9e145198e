#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform. The platform's renderer
// walks the live renderers each frame; nothing here draws.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}

    MeshPtr mesh;
    MaterialPtr material;
    bool castShadow = true;
};

}  // namespace engine
