#pragma once
// Small helpers that build the screens' UI elements in code: a placed rectangle, a label, a button
// with its background and label, a one-line text field.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace snowbridge::widgets {

// A canvas (with its scaler and, if `withInput`, the pointer hit-testing) as a new root object.
engine::GameObject& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder, bool withInput);
engine::GameObject& Element(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                            engine::Vec2 position = engine::Vec2{0.f});
// A full-size child.
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name);
engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                    engine::Vec2 position, const std::string& text, float fontSize);
engine::Button& Button(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                       engine::Vec2 position, const std::string& label, engine::Vec4 color);
engine::InputField& Field(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                          engine::Vec2 position);

}  // namespace snowbridge::widgets
