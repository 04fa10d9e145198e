/*
 * Runs a three-state machine over the primary pointer: a press leads from FREE to TOUCHING, enough
 * movement from there to DRAG, and a release back to FREE. Recognise reads the pointer once per
 * call and fires the events as it goes, while inputState and touchPos carry the gesture from frame
 * to frame.
 */
#include "input/InputManager.h"

#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "game/GlobalSetting.h"

namespace snowbridge {

void InputManager::Awake() {
    if (engine::FindObjectsOfType<InputManager>().size() >= 2) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    // Squared once so that Recognise can compare squared lengths without a root: 24 becomes 576.
    // Changing dragThreshold later has no effect unless this is recomputed.
    dragThresholdSqr = dragThreshold * dragThreshold;
}

void InputManager::Recognise() {
    const engine::Vec3 position = engine::Input::mousePosition();
    const GlobalSetting* setting = GlobalSetting::Instance();
    bool checkDown = false;
    if (setting && setting->isShowPopup) {
        if (inputState == INPUT_STATE::DRAG)
            OnFinishDrag.Invoke(position);
        else if (inputState == INPUT_STATE::TOUCHING)
            OnTap.Invoke(position);
        inputState = INPUT_STATE::FREE;
        checkDown = true;
    } else if (inputState == INPUT_STATE::DRAG) {
        OnDraging.Invoke(position);
    } else if (inputState == INPUT_STATE::TOUCHING) {
        const engine::Vec3 moved = position - touchPos;
        if (glm::dot(moved, moved) > dragThresholdSqr) {
            inputState = INPUT_STATE::DRAG;
            // The first OnDraging comes with the next call, not in the frame the drag starts.
            OnStartDrag.Invoke();
        }
    } else {
        checkDown = true;
    }
    if (checkDown && inputState == INPUT_STATE::FREE && engine::Input::GetMouseButtonDown(0)) {
        touchPos = position;
        inputState = INPUT_STATE::TOUCHING;
        OnTouch.Invoke(position);
    }
    // Tested after the press, so a press and release within one frame still give OnTouch and then
    // OnTap.
    if (engine::Input::GetMouseButtonUp(0)) {
        if (inputState == INPUT_STATE::DRAG)
            OnFinishDrag.Invoke(position);
        else if (inputState == INPUT_STATE::TOUCHING)
            OnTap.Invoke(position);
        inputState = INPUT_STATE::FREE;
    }
}

void InputManager::OnDestroy() {
    OnStartDrag.Clear();
    OnTouch.Clear();
    OnTap.Clear();
    OnDraging.Clear();
    OnFinishDrag.Clear();
}

}  // namespace snowbridge
