#pragma once
// Small helpers that build the screens' UI elements in code: a placed rectangle, a label, a button
// with its background and label, a one-line text field, and the decorations of a casual game: sprite
// pictures, round buttons and titles with a soft shadow. Decorations never catch presses.
//
// A label, button or title given a `key` shows the text of that key in the language table: it carries
// an AutoChangeText, which follows every change of language, and starts out with the current
// language's text already (so a panel shown for the first time never flashes another language).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace snowbridge::widgets {

// Calls `handler` on `target` at each click of `button`, for as long as the target lives.
template <class T, class U>
void Bind(engine::Button& button, T& target, void (U::*handler)()) {
    engine::Ref<T> ref(target);
    button.onClick.AddListener([ref, handler] {
        if (T* t = ref.get()) (t->*handler)();
    });
}

// A canvas (with its scaler and, if `withInput`, the pointer hit-testing) as a new root object.
engine::GameObject& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder, bool withInput);
engine::GameObject& Element(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                            engine::Vec2 size, engine::Vec2 position = engine::Vec2{0.f});
// A full-size child.
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name);
engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                    engine::Vec2 size, engine::Vec2 position, const std::string& text, float fontSize,
                    const std::string& key = {});
// A rounded button: its own image is the face in `color`, with a darker lip along the bottom and the
// label centred above the lip.
engine::Button& Button(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                       engine::Vec2 size, engine::Vec2 position, const std::string& label, engine::Vec4 color,
                       const std::string& key = {});
// The same, round, `diameter` across.
engine::Button& CircleButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                             float diameter, engine::Vec2 position, const std::string& label,
                             engine::Vec4 color, const std::string& key = {});
// A light pill to type in.
engine::InputField& Field(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 size, engine::Vec2 position);
// A picture that does not catch presses: a named sprite ("rounded", "circle", ...) in `color`.
engine::Image& Picture(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                       engine::Vec2 size, engine::Vec2 position, const std::string& sprite,
                       engine::Vec4 color);
// A soft shadow under the rectangle of `anchor`, `size`, `position`, made before what it lies under.
engine::Image& DropShadow(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 size, engine::Vec2 position);
// A label with a soft shadow behind it that follows its text; returns the label.
engine::Text& Title(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                    engine::Vec2 size, engine::Vec2 position, const std::string& text, float fontSize,
                    const std::string& key = {});
// Makes `text` show the text of `key` (see above); an empty key leaves it as it is.
void Localise(engine::Text& text, const std::string& key);

}  // namespace snowbridge::widgets
