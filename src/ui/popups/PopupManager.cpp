/*
 * Creates popups from templates and keeps the state they share: the stack of open ones, the queue
 * of waiting ones, the overlay's position and the showing flag. A popup reports its opening and
 * closing here, and the manager's own listener on the close event starts the next queued popup.
 * ChangeTransparentOrder is called as popups show and after they are destroyed, and it sets the
 * flag that decides whether OderPopup shows a popup at once or makes it wait.
 */
#include "ui/popups/PopupManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GlobalSetting.h"
#include "ui/popups/BasePopup.h"

namespace snowbridge::PopupSystem {

PopupManager* PopupManager::Instance() {
    // The Ref goes empty when the manager is destroyed, so the next call builds a new one.
    if (!mInstance.get()) {
        if (engine::GameObject* obj = LoadResourceObject(kResourceName))
            if (PopupManager* made = obj->GetComponent<PopupManager>())
                mInstance = engine::Ref<PopupManager>(made);
    }
    return mInstance.get();
}

engine::GameObject* PopupManager::LoadResourceObject(const std::string& name) {
    engine::TemplatePtr tpl = engine::Resources::Load(name);
    if (!tpl) return nullptr;
    engine::GameObject& obj = engine::Instantiate(*tpl);
    obj.setName("[" + name + "]");
    engine::DontDestroyOnLoad(obj);
    return &obj;
}

engine::GameObject* PopupManager::InstantiatePopup(const engine::Template& tpl) {
    engine::GameObject* container = parent.get();
    return &engine::Instantiate(tpl, container ? &container->transform() : nullptr);
}

void PopupManager::NoTemplateOf(const char* kind) {
    engine::Debug::LogError(std::string("PopupManager: no popup template of kind ") + kind);
}

void PopupManager::Awake() {
    mInstance = engine::Ref<PopupManager>(this);
    if (engine::Image* overlay = transparent.get()) mTransparentTrans = overlay->gameObject();
    if (engine::Canvas* c = canvas.get()) defaultSortingOrder = c->sortingOrder;
    // Subscribed at once rather than on the first frame, so a popup shown and hidden in the frame the
    // manager was made still starts the queue, and the flag is not cleared under a popup already shown.
    engine::Ref<PopupManager> self(*this);
    closeHandle_ = EvtPopupClose.Add([self](BasePopup& popup) {
        if (PopupManager* m = self.get()) m->HandlePopupClose(popup);
    });
}

void PopupManager::Start() {
    if (popupStacks.empty()) SetShowing(false);
}

void PopupManager::OnDestroy() {
    EvtPopupClose.Remove(closeHandle_);
    // Otherwise the global settings would go on reporting a popup after the manager is gone.
    if (hasPopupShowing) SetShowing(false);
}

// Keeps the manager's flag and its copy in the global settings equal; change them through here.
void PopupManager::SetShowing(bool showing) {
    hasPopupShowing = showing;
    if (GlobalSetting* setting = GlobalSetting::Instance()) setting->isShowPopup = showing;
}

void PopupManager::ChangeTransparentOrder(engine::GameObject* topPopup, bool active) {
    engine::GameObject* overlay = mTransparentTrans.get();
    if (active) {
        // A popup at child index 3 sends the overlay to index 2, directly beneath it.
        if (overlay && topPopup)
            overlay->transform().SetSiblingIndex(topPopup->transform().GetSiblingIndex() - 1);
        if (overlay) overlay->SetActive(usingDefaultTransparent);
        SetShowing(true);
        return;
    }
    engine::GameObject* container = parent.get();
    const int children = container ? static_cast<int>(container->transform().childCount()) : 0;
    // The overlay is itself a child, so fewer than two children means no popup is left. With three
    // children, at 0 to 2, the overlay goes to index 1, under the last popup.
    if (children < 2) {
        if (overlay) overlay->SetActive(false);
        SetShowing(false);
    } else {
        if (overlay) overlay->transform().SetSiblingIndex(children - 2);
        SetShowing(true);
    }
}

// Searches from the back and passes over entries whose popup was destroyed without leaving the
// stack.
BasePopup* PopupManager::Top() const {
    for (auto it = popupStacks.rbegin(); it != popupStacks.rend(); ++it)
        if (BasePopup* p = it->get()) return p;
    return nullptr;
}

bool PopupManager::StackContains(const BasePopup& popup) const {
    return std::any_of(popupStacks.begin(), popupStacks.end(),
                       [&popup](const engine::Ref<BasePopup>& p) { return p.get() == &popup; });
}

bool PopupManager::SequenceHidePopup() {
    if (popupStacks.empty()) {
        if (engine::GameObject* overlay = mTransparentTrans.get()) overlay->SetActive(false);
        SetShowing(false);
    } else if (BasePopup* top = Top()) {
        top->Hide();
    }
    // A popup playing its hide clip stays on the stack until DestroyStep, so the result is still
    // true right after hiding the last one that has such a clip.
    return !popupStacks.empty();
}

void PopupManager::CloseAllPopup() {
    // Works on a copy, because a popup without a hide clip erases its own stack entry inside Hide,
    // which would invalidate the iterators.
    const auto open = popupStacks;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (BasePopup* p = it->get()) p->Hide();
    if (engine::GameObject* overlay = mTransparentTrans.get()) overlay->SetActive(false);
}

void PopupManager::SetSortingOrder(int order) {
    if (engine::Canvas* c = canvas.get()) c->sortingOrder = order;
}

void PopupManager::ResetOrder() {
    // Returns to the canvas order noted in Awake; each popup calls this at the end of its
    // DestroyStep.
    SetSortingOrder(defaultSortingOrder);
}

void PopupManager::OderPopup(BasePopup& popup) {
    if (!hasPopupShowing) {
        popup.ActivePopup();
        return;
    }
    // A waiting popup already exists, so it is switched off until HandlePopupClose reaches it.
    popup.gameObject().SetActive(false);
    popupQueue.emplace_back(popup);
}

void PopupManager::OnPopupOpen(BasePopup& popup) {
    EvtPopupOpen.Invoke(popup);
}

void PopupManager::OnPopupClose(BasePopup& popup) {
    EvtPopupClose.Invoke(popup);
}

void PopupManager::HandlePopupClose(BasePopup& /*popup*/) {
    while (!popupQueue.empty()) {
        engine::Ref<BasePopup> next = popupQueue.front();
        // Taken off the queue before it starts, so if it closes again during ActivePopup, the
        // nested call moves on to the next one.
        popupQueue.pop_front();
        if (BasePopup* p = next.get()) {
            p->gameObject().SetActive(true);
            p->ActivePopup();
            // One popup is started per closing; the loop goes round again only for queued popups
            // destroyed while waiting.
            return;
        }
    }
}

void PopupManager::AfterRealtime(float seconds, std::function<void()> task) {
    StartCoroutine(ie_After(seconds, std::move(task)));
}

// The task is taken by value so that the coroutine holds its own copy across the wait; a reference
// could dangle by the time it runs.
engine::Sequence PopupManager::ie_After(float seconds, std::function<void()> task) {
    co_await engine::WaitRealtime(seconds);
    task();
}

}  // namespace snowbridge::PopupSystem
