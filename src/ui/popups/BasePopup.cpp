/*
 * Carries a popup from its first showing to its destruction, sharing popupStacks and the overlay
 * with the manager. Show puts the popup on the stack and AnimateShow then raises the overlay and
 * announces the opening. Hide announces the closing, lets the hide clip run on the manager's time
 * and ends in DestroyStep, which drops the stack entry, destroys the object and settles the
 * overlay. Callbacks and event listeners may destroy the popup midway, so several steps hold a Ref
 * to it and check that before going on.
 */
#include "ui/popups/BasePopup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "ui/popups/PopupManager.h"

namespace snowbridge::PopupSystem {

void BasePopup::Awake() {
    isShowed = false;
    if (auto* a = GetComponent<engine::Animator>()) animator = *a;
    mSortOrder = transform().GetSiblingIndex();
    if (PopupManager* m = PopupManager::Instance()) refStacks = *m;
}

// The action is stored before the popup is handed over, because the manager runs ActivePopup
// within this call when no popup is showing.
void BasePopup::Queue(Callback action) {
    InitAction = std::move(action);
    if (PopupManager* m = PopupManager::Instance()) m->OderPopup(*this);
}

void BasePopup::ActivePopup() {
    // InitAction may destroy this popup, so Show is reached only through the Ref.
    engine::Ref<BasePopup> self(*this);
    if (InitAction) InitAction();
    if (BasePopup* p = self.get()) p->Show({}, true, {});
}

void BasePopup::Show(Callback showCompleted, bool withOverlay, Callback hideCompleted) {
    float wait = 0.f;
    PopupManager* manager = refStacks.get();
    // A popup already showing keeps the callbacks and overlay setting of its first Show; the new
    // arguments are dropped. It only replays its show clip and, if another popup is on top, moves
    // above it.
    if (isShowed) {
        Reshow();
        if (manager && manager->popupStacks.size() >= 2) {
            const BasePopup* top = manager->Top();
            if (top && top->mSortOrder != mSortOrder) {
                BringToTop(mSortOrder);
                // The overlay follows it up, or it would stay under the popups it now covers.
                manager->ChangeTransparentOrder(&gameObject(), true);
            }
        }
        return;
    }
    showCompletedCallback = std::move(showCompleted);
    hideCompletedCallback = std::move(hideCompleted);
    overlay = withOverlay;
    isShowed = true;

    // Showing without an overlay first hides the open popups, front-most first, and adds up their
    // hide clips: two clips of 0.25 s delay this popup by 0.5 s.
    if (!overlay && manager && !manager->popupStacks.empty()) {
        // Taken off the stack first, so a queued popup that one of these hides starts stays on it.
        const auto open = manager->popupStacks;
        manager->popupStacks.clear();
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (BasePopup* p = it->get()) {
                p->Hide();
                wait += ClipLength(hideAnimationClip);
            }
        }
    }
    if (manager) {
        if (!manager->StackContains(*this)) manager->popupStacks.emplace_back(*this);
        if (const BasePopup* top = manager->Top()) ChangeSortOrder(top->mSortOrder + 1);
    }
    // The exact comparison holds because wait stays at its initial zero unless a hide clip has a
    // length.
    if (wait == 0.f)
        AnimateShow();
    else
        StartCoroutine(ie_ShowAfter(wait));
}

engine::Sequence BasePopup::ie_ShowAfter(float seconds) {
    co_await engine::WaitRealtime(seconds);
    AnimateShow();
}

engine::Sequence BasePopup::ie_ShowCompleted(float seconds) {
    co_await engine::WaitRealtime(seconds);
    if (showCompletedCallback) {
        // The copy keeps the function alive while it runs, even if it destroys the popup or
        // replaces the member.
        Callback done = showCompletedCallback;
        done();
    }
}

void BasePopup::AnimateShow() {
    engine::Ref<BasePopup> self(*this);
    if (engine::Animator* a = animator.get(); a && !showAnimationClip.empty()) {
        StartCoroutine(ie_ShowCompleted(ClipLength(showAnimationClip)));
        a->Play(showAnimationClip);
    } else if (showCompletedCallback) {
        Callback done = showCompletedCallback;
        done();
        // The callback may have closed this popup; without this check the lines below would use a
        // destroyed object.
        if (!self.get()) return;
    }
    if (PopupManager* m = PopupManager::Instance()) {
        m->ChangeTransparentOrder(&gameObject(), true);
        m->OnPopupOpen(*this);
    }
}

void BasePopup::Reshow() {
    // With a show clip the completion callback runs again after the replay; without one a repeated
    // showing does not call it.
    if (engine::Animator* a = animator.get(); a && !showAnimationClip.empty()) {
        a->Play(showAnimationClip, 0.f);
        StartCoroutine(ie_ShowCompleted(ClipLength(showAnimationClip)));
    }
    if (PopupManager* m = PopupManager::Instance()) m->ChangeTransparentOrder(&gameObject(), true);
}

void BasePopup::Hide() {
    // The flag falls before any listener runs, so a second Hide during the hide clip, or from a
    // close listener, ends here and the popup is not destroyed twice.
    if (!isShowed) return;
    isShowed = false;
    AnimateHide();
}

void BasePopup::Hide(Callback hideCompleted) {
    // The callback is replaced even when the popup is already hiding. DestroyStep reads it at the
    // end, so a call made during the hide clip still takes effect.
    hideCompletedCallback = std::move(hideCompleted);
    Hide();
}

void BasePopup::AnimateHide() {
    engine::Ref<BasePopup> self(*this);
    PopupManager* manager = PopupManager::Instance();
    // Closing is announced before the hide clip starts, so a queued popup may open while this one
    // is still fading out.
    if (manager) manager->OnPopupClose(*this);
    if (!self.get()) return;
    if (engine::Animator* a = animator.get(); a && !hideAnimationClip.empty() && manager) {
        a->Play(hideAnimationClip);
        // The manager owns the wait, so the popup can destroy itself at its end.
        manager->AfterRealtime(ClipLength(hideAnimationClip), [self] {
            if (BasePopup* p = self.get()) p->DestroyStep();
        });
    } else {
        DestroyStep();
    }
}

void BasePopup::DestroyStep() {
    // Its own entry leaves the stack (the top one, unless popups above it are still open).
    if (PopupManager* m = refStacks.get()) {
        auto& stack = m->popupStacks;
        auto mine = std::find_if(stack.rbegin(), stack.rend(),
                                 [this](const engine::Ref<BasePopup>& p) { return p.get() == this; });
        // A reverse iterator's base() lies one element past it, hence the step with next: for the
        // stack A, B, C with B found, exactly B is erased and A, C remain.
        if (mine != stack.rend()) stack.erase(std::next(mine).base());
    }
    // Copied out first, because the member is destroyed along with the popup.
    const Callback hideCompleted = hideCompletedCallback;
    // Nothing of this popup is touched after it is destroyed.
    if (gameObject().activeInHierarchy()) engine::DestroyImmediate(gameObject());
    if (hideCompleted) hideCompleted();
    // The manager is looked up anew, since refStacks belongs to the popup just destroyed.
    if (PopupManager* m = PopupManager::Instance()) {
        m->ChangeTransparentOrder(nullptr, false);
        m->ResetOrder();
    }
}

void BasePopup::ChangeSortOrder(int newSortOrder) {
    // -1 means leave the position as it is.
    if (newSortOrder == -1) return;
    transform().SetSiblingIndex(newSortOrder);
    mSortOrder = newSortOrder;
}

// Takes the whole stack apart from the top, sets aside the popup whose order matches and renumbers
// the rest upward from the lowest one's order. With A at 1, B at 2 and C at 3, asking for 2 gives
// A 1, C 2, B 3. Entries of destroyed popups are dropped on the way.
void BasePopup::BringToTop(int order) {
    PopupManager* manager = refStacks.get();
    if (!manager) return;
    auto& stack = manager->popupStacks;
    engine::Ref<BasePopup> chosen;
    std::vector<engine::Ref<BasePopup>> moved;
    int running = 0;
    while (!stack.empty()) {
        engine::Ref<BasePopup> p = stack.back();
        stack.pop_back();
        BasePopup* popup = p.get();
        if (!popup) continue;
        if (!chosen.get() && popup->mSortOrder == order) {
            chosen = p;
        } else {
            moved.push_back(p);
            // The last value written here is that of the lowest popup set aside, which becomes the
            // start of the new numbering.
            running = popup->mSortOrder;
        }
    }
    while (!moved.empty()) {
        engine::Ref<BasePopup> p = moved.back();
        moved.pop_back();
        p->ChangeSortOrder(running++);
        stack.push_back(p);
    }
    if (BasePopup* top = chosen.get()) {
        top->ChangeSortOrder(running);
        stack.push_back(chosen);
    }
}

float BasePopup::ClipLength(const std::string& clip) const {
    const engine::Animator* a = animator.get();
    if (!a || clip.empty() || !a->controller()) return 0.f;
    const engine::AnimationClip* found = a->controller()->FindClip(clip);
    return found ? found->length : 0.f;
}

}  // namespace snowbridge::PopupSystem
