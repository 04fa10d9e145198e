/*
 * Mirrors the ad service's state onto the cards once a frame, after the frame's updates. The
 * service decides what is showing and when it may close; this side keeps only the interstitial
 * count it last drew. A press of a close button goes back to the service, and the card disappears
 * when a later pass finds nothing showing.
 */
#include "ui/AdCardView.h"

namespace snowbridge {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (engine::GameObject* g = o.get(); g && g->activeSelf() != active) g->SetActive(active);
}

void SetColor(const engine::Ref<engine::Image>& image, engine::Vec3 rgb) {
    if (engine::Image* i = image.get()) i->color = {rgb, 1.f};
}

}  // namespace

void AdCardView::OnClose() {
    if (service) service->Close();
}

void AdCardView::ShowSkin(std::size_t index) {
    if (looks.empty()) return;
    // The index wraps round the list: with 3 looks, index 3 shows the first again.
    const AdSkinLook& look = looks[index % looks.size()];
    SetColor(imgBody, look.body);
    SetColor(imgHead, look.face);
    SetColor(imgHat, look.accent);
    if (engine::Text* t = txtSkinName.get()) t->text = look.name;
}

void AdCardView::LateUpdate() {
    if (!service) return;
    const auto& showing = service->showing();
    const bool interstitial = showing && showing->kind == sdk::AdKind::Interstitial;
    const bool rewarded = showing && showing->kind == sdk::AdKind::Rewarded;
    // The count changes once per shown card, so the skin is picked once and not every frame; a
    // count of 1 gives index 0.
    if (interstitial && service->stats().interstitialShown != shownInterstitials_) {
        // Each interstitial shows the next skin.
        shownInterstitials_ = service->stats().interstitialShown;
        ShowSkin(static_cast<std::size_t>(shownInterstitials_ - 1));
    }
    SetActive(interstitialCard, interstitial);
    SetActive(rewardedCard, rewarded);
    // The banner gives way while a card is up and returns by itself afterwards.
    SetActive(bannerStrip, service->bannerVisible() && !showing);
    if (interstitial)
        if (engine::Button* b = btnCloseInterstitial.get()) b->interactable = service->CanClose();
    if (rewarded) {
        const bool earned = showing->rewardEarned;
        SetActive(objCountdown, !earned);
        SetActive(objRewardEarned, earned);
        if (engine::Button* b = btnCloseRewarded.get())
            SetActive(engine::Ref<engine::GameObject>(b->gameObject()), earned);
        if (engine::Button* b = btnSkip.get())
            SetActive(engine::Ref<engine::GameObject>(b->gameObject()), !earned);
        if (engine::Text* t = txtCountdown.get()) t->text = std::to_string(service->CountdownSeconds());
    }
}

}  // namespace snowbridge
