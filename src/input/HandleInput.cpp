/*
 * Turns a screen touch into a press on a scene object. Start finds the input manager if none was
 * set and subscribes to its events; OnTouch then casts a ray from the camera and presses the
 * element it hits. OnDestroy gives the subscriptions back.
 */
#include "input/HandleInput.h"

#include "engine/core/FindObjects.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "input/Element.h"

namespace snowbridge {

void HandleInput::Start() {
    if (!manager.get())
        if (InputManager* found = engine::FindObjectOfType<InputManager>()) manager = *found;
    if (InputManager* m = manager.get()) {
        // The handler checks this Ref, so a touch arriving after the component is gone is ignored.
        engine::Ref<HandleInput> self(*this);
        touch_ = m->OnTouch.Add([self](engine::Vec3 p) {
            if (HandleInput* h = self.get()) h->OnTouch(p);
        });
        startDrag_ = m->OnStartDrag.Add([] {});
        dragging_ = m->OnDraging.Add([](engine::Vec3) {});
        finishDrag_ = m->OnFinishDrag.Add([](engine::Vec3) {});
        tap_ = m->OnTap.Add([](engine::Vec3) {});
    }
    isActive = true;
}

void HandleInput::OnDestroy() {
    if (InputManager* m = manager.get()) {
        m->OnTouch.Remove(touch_);
        m->OnStartDrag.Remove(startDrag_);
        m->OnDraging.Remove(dragging_);
        m->OnFinishDrag.Remove(finishDrag_);
        m->OnTap.Remove(tap_);
    }
}

void HandleInput::OnTouch(engine::Vec3 position) {
    if (!isActive) return;
    // A camera set on the component takes precedence over the main one.
    const engine::Camera* camera = eventCamera.get() ? eventCamera.get() : engine::Camera::main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(position);
    engine::RaycastHit hit;
    // The mask limits the ray to the element layer, so colliders on other layers cannot block a
    // touch.
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, engine::Physics::kInfinity,
                                  engine::Layers::GetMask({Element::kLayer})))
        return;
    engine::GameObject* object = hit.gameObject.get();
    // The layer alone is not enough; the object must carry the tag too.
    if (!object || !object->CompareTag(Element::kTag)) return;
    if (IElement* element = object->GetComponent<IElement>()) element->Press();
}

}  // namespace snowbridge
