#pragma once
// Small helpers for template builders: children with a name, a place, a mesh, a collider.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace snowbridge::content {

inline engine::GameObject& Child(engine::GameObject& parent, std::string name,
                                 engine::Vec3 localPos = engine::Vec3(0.f)) {
    engine::GameObject& g = parent.scene().CreateGameObject(std::move(name), &parent.transform());
    g.transform().setLocalPosition(localPos);
    return g;
}

inline engine::MeshRenderer& Show(engine::GameObject& g, engine::MeshPtr mesh, engine::MaterialPtr material) {
    return g.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

}  // namespace snowbridge::content
