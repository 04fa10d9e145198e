#pragma once
// A canvas on a 540 x 1170 headless screen, scaled from 1080 x 1920 by width (half size), with the UI
// input on it, and helpers to make controls and press them.
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "support/EngineFixture.h"

namespace engine::testing {

class UiTest : public EngineTest {
  protected:
    GameObject& canvasObject = MakeCanvas("Canvas", 0);

    GameObject& MakeCanvas(const std::string& name, int order) {
        GameObject& o = scene().CreateGameObject(name);
        o.AddComponent<Canvas>().sortingOrder = order;
        o.AddComponent<CanvasScaler>();
        o.AddComponent<UiInput>();
        return o;
    }
    GameObject& Element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size,
                        Vec2 position = Vec2{0.f}) {
        GameObject& o = scene().CreateGameObject(name);
        o.transform().SetParent(parent.transform(), false);
        o.AddComponent<RectTransform>().Place(anchor, size, position);
        return o;
    }
    // A button with its image; clicks counted into `clicks`.
    Button& MakeButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, int& clicks) {
        GameObject& o = Element(parent, name, anchor, size);
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    void Tap(Vec2 screen) {
        engine.input().MouseDown(screen);
        engine.Step();
        engine.input().MouseUp(screen);
        engine.Step();
    }
    void Press(Vec2 screen) {
        engine.input().MouseDown(screen);
        engine.Step();
    }
    void Release(Vec2 screen) {
        engine.input().MouseUp(screen);
        engine.Step();
    }
};

}  // namespace engine::testing
