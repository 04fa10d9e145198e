#include "ui/UiWidgets.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiInput.h"
#include "i18n/AutoChangeText.h"
#include "i18n/GameLanguage.h"
#include "progress/StoredLimits.h"
#include "view/TextShadow.h"

namespace snowbridge::widgets {

namespace {

// The bottom share of a button that its darker lip covers.
constexpr float kLip = 0.14f;
const engine::Vec4 kLipShade{0.f, 0.f, 0.1f, 0.24f};
const engine::Vec4 kShadow{0.02f, 0.05f, 0.16f, 0.4f};
// How much narrower than a face its label's box is, in face heights.
constexpr float kRoundedInset = 0.2f;
constexpr float kCircleInset = 0.16f;
// Shadows reach this far past what casts them, and fall this far below it.
constexpr float kShadowSpread = 18.f;
constexpr float kShadowDrop = 16.f;

engine::Image& Decoration(engine::GameObject& o, const std::string& sprite, engine::Vec4 color) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// A pressable face with its lip and label, as a rounded rectangle or a disc.
engine::Button& Pressable(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 size, engine::Vec2 position, const std::string& label,
                          engine::Vec4 color, const std::string& sprite, const std::string& key) {
    engine::GameObject& o = Element(parent, name, anchor, size, position);
    auto& face = o.AddComponent<engine::Image>();
    face.color = color;
    face.sprite = sprite;
    // A darker band over the face's own bottom edge gives it depth whatever colour the face is.
    auto& lip = Decoration(Panel(o, "Lip"), sprite, kLipShade);
    lip.fillMethod = engine::FillMethod::Vertical;
    lip.fillAmount = kLip;
    engine::GameObject& text = Panel(o, "Text");
    auto* textRect = text.GetComponent<engine::RectTransform>();
    textRect->anchoredPosition = {0.f, size.y * kLip * 0.5f};
    // A label too long for the face shrinks to fit inside its rounded ends, not out to its rim.
    textRect->sizeDelta.x = -size.y * (sprite == "circle" ? kCircleInset : kRoundedInset);
    auto& t = text.AddComponent<engine::Text>();
    t.text = label;
    t.fontSize = size.y * 0.5f;
    Localise(t, key);
    return o.AddComponent<engine::Button>();
}

}  // namespace

engine::GameObject& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder, bool withInput) {
    engine::GameObject& o = scene.CreateGameObject(name);
    o.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    // Laid out for a 1080-wide phone and scaled by the width, so tall screens get more room above
    // and below rather than cut-off sides.
    o.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.f;
    if (withInput) o.AddComponent<engine::UiInput>();
    return o;
}

engine::GameObject& Element(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                            engine::Vec2 size, engine::Vec2 position) {
    engine::GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
    o.AddComponent<engine::RectTransform>().Place(anchor, size, position);
    return o;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& o = Element(parent, name, engine::Vec2{0.5f}, engine::Vec2{0.f});
    o.GetComponent<engine::RectTransform>()->Stretch();
    return o;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                    engine::Vec2 size, engine::Vec2 position, const std::string& text, float fontSize,
                    const std::string& key) {
    auto& t = Element(parent, name, anchor, size, position).AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    Localise(t, key);
    return t;
}

void Localise(engine::Text& text, const std::string& key) {
    if (key.empty()) return;
    text.gameObject().AddComponent<AutoChangeText>().id_text = key;
    if (const std::string* now = GameLanguage::Find(key)) text.text = *now;
}

engine::Button& Button(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                       engine::Vec2 size, engine::Vec2 position, const std::string& label, engine::Vec4 color,
                       const std::string& key) {
    return Pressable(parent, name, anchor, size, position, label, color, "rounded", key);
}

engine::Button& CircleButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                             float diameter, engine::Vec2 position, const std::string& label,
                             engine::Vec4 color, const std::string& key) {
    engine::Button& b =
        Pressable(parent, name, anchor, engine::Vec2{diameter}, position, label, color, "circle", key);
    b.gameObject().GetComponentInChildren<engine::Text>()->fontSize = diameter * 0.3f;
    return b;
}

engine::InputField& Field(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 size, engine::Vec2 position) {
    engine::GameObject& o = Element(parent, name, anchor, size, position);
    auto& back = o.AddComponent<engine::Image>();
    back.color = {0.96f, 0.98f, 1.f, 0.94f};
    back.sprite = "pill";
    auto& f = o.AddComponent<engine::InputField>();
    auto& t = Label(o, "Text", engine::Vec2{0.5f}, size - engine::Vec2{size.y, 10.f}, engine::Vec2{0.f}, "",
                    size.y * 0.5f);
    t.color = {0.16f, 0.22f, 0.36f, 1.f};
    f.textComponent = t;
    f.characterLimit = StoredLimits::kNameCharacters;
    return f;
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                       engine::Vec2 size, engine::Vec2 position, const std::string& sprite,
                       engine::Vec4 color) {
    return Decoration(Element(parent, name, anchor, size, position), sprite, color);
}

engine::Image& DropShadow(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 size, engine::Vec2 position) {
    return Picture(parent, name, anchor, size + engine::Vec2{2.f * kShadowSpread},
                   position - engine::Vec2{0.f, kShadowDrop}, "shadow", kShadow);
}

engine::Text& Title(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                    engine::Vec2 size, engine::Vec2 position, const std::string& text, float fontSize,
                    const std::string& key) {
    // The shadows are made first, so they draw behind: a soft drop below, as if lit from above, and a
    // thin dark edge all round that keeps white letters readable on the snow.
    struct Layer {
        engine::Vec2 offset;  // In font sizes.
        float alpha;
    };
    constexpr Layer kLayers[] = {
        {{0.f, -0.09f}, 0.35f},  {{-0.03f, -0.03f}, 0.5f}, {{0.03f, -0.03f}, 0.5f},
        {{-0.03f, 0.03f}, 0.5f}, {{0.03f, 0.03f}, 0.5f},
    };
    std::vector<engine::Text*> shadows;
    for (const Layer& layer : kLayers) {
        engine::Text& shadow =
            Label(parent, name + "Shadow", anchor, size, position + layer.offset * fontSize, text, fontSize);
        shadow.color = {0.04f, 0.1f, 0.28f, layer.alpha};
        shadows.push_back(&shadow);
    }
    engine::Text& title = Label(parent, name, anchor, size, position, text, fontSize, key);
    for (engine::Text* shadow : shadows) {
        shadow->text = title.text;
        shadow->gameObject().AddComponent<TextShadow>().source = title;
    }
    return title;
}

}  // namespace snowbridge::widgets
