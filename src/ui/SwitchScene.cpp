/*
 * Runs the callback under a full overlay: 0.3 s fading in, 0.1 s held after the callback, then 0.3
 * s fading out.
 */
#include "ui/SwitchScene.h"

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace snowbridge {

void SwitchScene::Awake() {
    if (SwitchScene* first = Instance(); first && first != this) {
        engine::Destroy(gameObject());
        return;
    }
    SingletonComponent<SwitchScene>::Awake();
}

bool SwitchScene::busy() const {
    const engine::CanvasGroup* g = canvas.get();
    // Touches are let through as soon as uncovering starts, so the alpha test keeps this true
    // until the overlay has faded.
    return g && (g->blocksRaycasts || g->alpha() > 0.f);
}

void SwitchScene::LoadScene(std::function<void()> c) {
    StartCoroutine(ie_SwitchScene(std::move(c)));
}

engine::Sequence SwitchScene::ie_SwitchScene(std::function<void()> c) {
    if (engine::CanvasGroup* g = canvas.get()) {
        g->setAlpha(0.f);
        g->interactable = true;
        g->blocksRaycasts = true;
        engine::Tweens::DOFade(*g, 1.f, kFade).SetEase(engine::Ease::Linear);
    }
    co_await engine::Wait(kFade);
    if (c) c();
    co_await engine::Wait(kHold);
    // Looked up again because the overlay may have gone during the waits or the callback.
    if (engine::CanvasGroup* g = canvas.get()) {
        engine::Tweens::DOFade(*g, 0.f, kFade).SetEase(engine::Ease::Linear);
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

}  // namespace snowbridge
