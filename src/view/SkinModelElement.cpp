/*
 * A tap puts the showcase model into its cheer and starts a timed sequence that puts it back.
 */
#include "view/SkinModelElement.h"

#include "audio/SoundController.h"
#include "view/Cinemacine.h"

namespace snowbridge {

void SkinModelElement::Action() {
    Cinemacine* show = Cinemacine::Instance();
    engine::Animator* model = show ? show->anim.get() : nullptr;
    if (!model) return;
    model->SetInteger("stage", kCheerStage);
    if (SoundController* sound = SoundController::ins.get()) SoundController::PlaySoundOneShot(sound->win);
    // A second tap 1 s into a cheer would otherwise be cut off 0.2 s later by the first tap's
    // wait.
    StopCoroutine(back_);
    back_ = StartCoroutine(ie_BackToShow());
}

engine::Sequence SkinModelElement::ie_BackToShow() {
    co_await engine::Wait(kCheerSeconds);
    // Looked up again, since the stage may have gone during the wait.
    if (Cinemacine* show = Cinemacine::Instance())
        if (engine::Animator* model = show->anim.get()) model->SetInteger("stage", Cinemacine::kShowStage);
}

}  // namespace snowbridge
