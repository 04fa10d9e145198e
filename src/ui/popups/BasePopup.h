#pragma once
// BasePopup: a popup of the popup manager's stack. Shows with its show clip and hides with its hide
// clip (animator states named like the clips, timed in real seconds), keeps its drawing position among
// the manager's popups, and destroys itself once hidden: each showing is a fresh copy of its template.
//
// Without an animator or clips a popup shows and hides at once and its callbacks run at once.
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace snowbridge::PopupSystem {

class PopupManager;

class BasePopup : public engine::Component {
  public:
    using Callback = std::function<void()>;

    engine::Ref<engine::Animator> animator;
    std::string showAnimationClip;  // Clip names, also the animator states that play them; empty: none.
    std::string hideAnimationClip;
    bool isShowed = false;
    int mSortOrder = 0;
    engine::Ref<PopupManager> refStacks;  // The manager whose stack this popup joins.
    bool overlay = true;
    Callback hideCompletedCallback;
    Callback showCompletedCallback;
    Callback InitAction;

    void Queue(Callback action);
    void ActivePopup();
    void Reshow();
    virtual void Hide();
    void Hide(Callback hideCompleted);
    void OnCloseClick() { Hide(); }
    bool IsShowed() const { return isShowed; }
    int SortOrder() const { return mSortOrder; }
    void ChangeSortOrder(int newSortOrder);

    // Seconds of the clip of that name in the animator's controller; 0 without animator or clip.
    float ClipLength(const std::string& clip) const;

  protected:
    void Awake() override;
    void Show(Callback showCompleted, bool withOverlay, Callback hideCompleted);

  private:
    void AnimateShow();
    void AnimateHide();
    void DestroyStep();
    void BringToTop(int order);
    engine::Sequence ie_ShowAfter(float seconds);
    engine::Sequence ie_ShowCompleted(float seconds);
};

}  // namespace snowbridge::PopupSystem
