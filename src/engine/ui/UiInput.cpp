#include "engine/ui/UiInput.h"

#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool CatchesAt(const Graphic& graphic, Vec2 screen) {
    if (!graphic.raycastTarget) return false;
    // Where it is first: most graphics are elsewhere, and asking the groups above costs more.
    const auto* rt = graphic.GetComponent<RectTransform>();
    return rt && rt->screenRect().Contains(screen) && CanvasGroup::BlocksRaycastsAt(graphic.gameObject());
}

// The top-most graphic of `canvas` at or under `object` that catches a press at the point: the canvas's
// drawing order walked backwards (children last to first, then the object's own graphics last to
// first), stopping at the first that catches. A nested canvas's objects belong to it, not to this one.
Graphic* TopIn(const GameObject& object, const Canvas& canvas, Vec2 screen) {
    if (!object.activeInHierarchy()) return nullptr;
    // Graphics belong to the nearest canvas above them (the first on an object that holds two).
    const Canvas* nearest = object.GetComponent<Canvas>();
    if (&object == &canvas.gameObject() ? nearest != &canvas : nearest != nullptr) return nullptr;
    const auto& children = object.transform().children();
    for (auto c = children.rbegin(); c != children.rend(); ++c)
        if (Graphic* g = TopIn((*c)->gameObject(), canvas, screen)) return g;
    const std::vector<Graphic*> own = object.GetComponents<Graphic>();
    for (auto g = own.rbegin(); g != own.rend(); ++g)
        if ((*g)->enabled() && CatchesAt(**g, screen)) return *g;
    return nullptr;
}

// The top-most graphic under the point that catches presses.
Graphic* TopGraphicAt(Vec2 screen) {
    const auto canvases = Canvas::AllInOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c)
        if (Graphic* g = TopIn((*c)->gameObject(), **c, screen)) return g;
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
