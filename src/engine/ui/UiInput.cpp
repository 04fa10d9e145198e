#include "engine/ui/UiInput.h"

#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The top-most graphic under the point that catches presses.
Graphic* TopGraphicAt(Vec2 screen) {
    const auto canvases = Canvas::AllInOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const auto graphics = (*c)->GraphicsInOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic& graphic = **g;
            if (!graphic.raycastTarget || !CanvasGroup::BlocksRaycastsAt(graphic.gameObject())) continue;
            const auto* rt = graphic.GetComponent<RectTransform>();
            if (rt && rt->screenRect().Contains(screen)) return &graphic;
        }
    }
    return nullptr;
}

}  // namespace

Selectable* UiInput::Raycast(Vec2 screen) {
    Graphic* top = TopGraphicAt(screen);
    return top ? top->gameObject().GetComponentInParent<Selectable>() : nullptr;
}

bool UiInput::IsOverUi(Vec2 screen) {
    return TopGraphicAt(screen) != nullptr;
}

void UiInput::Update() {
    // Every canvas is served by one UiInput, so that two never press twice.
    if (UiInput* s = server_.get(); s && s != this && s->isActiveAndEnabled()) return;
    server_ = Ref<UiInput>(this);
    const Vec2 at = Vec2(Input::mousePosition());
    if (Input::GetMouseButtonDown(0)) {
        Selectable* hit = Raycast(at);
        if (InputField* f = InputField::focused(); f && f != hit) f->DeactivateInputField();
        if (hit && hit->IsInteractable()) {
            hit->SetPressed(true);
            pressed_ = Ref<Selectable>(hit);
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        Selectable* was = pressed_.get();
        pressed_ = Ref<Selectable>();
        if (was) {
            was->SetPressed(false);
            if (Raycast(at) == was) was->Click();
        }
    }
}

void UiInput::OnDisable() {
    if (Selectable* s = pressed_.get()) s->SetPressed(false);
    pressed_ = Ref<Selectable>();
}

}  // namespace engine
