#pragma once
// Template: what an editor would call a prefab. A named builder function that assembles a fresh
// object tree: it adds children and components to the root it is given and sets their fields.
//
// Instantiate() runs the builder with lifecycle calls held back, then wakes the whole tree, so every
// component's Awake sees the fields the builder set, as it would for a prefab from an editor.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

class Template {
  public:
    using Builder = std::function<void(GameObject& root)>;

    static std::shared_ptr<const Template> Make(std::string name, Builder build) {
        return std::shared_ptr<const Template>(new Template(std::move(name), std::move(build)));
    }
    const std::string& name() const { return name_; }
    void Build(GameObject& root) const { build_(root); }

  private:
    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}
    std::string name_;
    Builder build_;
};

using TemplatePtr = std::shared_ptr<const Template>;

// A new tree from the template in the active scene (or in the parent's scene), its root named after
// the template. With a parent the root keeps the local placement the builder gave it.
GameObject& Instantiate(const Template& tpl, Transform* parent = nullptr);
// The same, with the root put at a world position and rotation.
GameObject& Instantiate(const Template& tpl, Vec3 position, Quat rotation, Transform* parent = nullptr);

}  // namespace engine
