#include "ui/UiWidgets.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"

namespace snowbridge::widgets {

engine::GameObject& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder, bool withInput) {
    engine::GameObject& o = scene.CreateGameObject(name);
    o.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    // Laid out for a 1080-wide phone and scaled by the width, so tall screens get more room above
    // and below rather than cut-off sides.
    o.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.f;
    if (withInput) o.AddComponent<engine::UiInput>();
    return o;
}

engine::GameObject& Element(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                            engine::Vec2 position) {
    engine::GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
    o.AddComponent<engine::RectTransform>().Place(anchor, size, position);
    return o;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& o = Element(parent, name, engine::Vec2{0.5f}, engine::Vec2{0.f});
    o.GetComponent<engine::RectTransform>()->Stretch();
    return o;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                    engine::Vec2 position, const std::string& text, float fontSize) {
    auto& t = Element(parent, name, anchor, size, position).AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    return t;
}

engine::Button& Button(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                       engine::Vec2 position, const std::string& label, engine::Vec4 color) {
    engine::GameObject& o = Element(parent, name, anchor, size, position);
    o.AddComponent<engine::Image>().color = color;
    Label(o, "Text", engine::Vec2{0.5f}, size, engine::Vec2{0.f}, label, size.y * 0.5f);
    return o.AddComponent<engine::Button>();
}

engine::InputField& Field(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                          engine::Vec2 position) {
    engine::GameObject& o = Element(parent, name, anchor, size, position);
    o.AddComponent<engine::Image>().color = {1.f, 1.f, 1.f, 0.85f};
    auto& f = o.AddComponent<engine::InputField>();
    auto& t = Label(o, "Text", engine::Vec2{0.5f}, size - engine::Vec2{40.f, 10.f}, engine::Vec2{0.f}, "", size.y * 0.55f);
    t.color = {0.15f, 0.2f, 0.3f, 1.f};
    f.textComponent = t;
    f.characterLimit = 16;
    return f;
}

}  // namespace snowbridge::widgets
