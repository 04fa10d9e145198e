/*
 * Sets the portrait by skin value, shows the object and hides it again once enough unscaled time
 * has passed. A value beyond the list leaves the previous sprite.
 */
#include "ui/OfferAfterImage.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

namespace snowbridge {

void OfferAfterImage::Show(PlayerSkin skin) {
    const auto at = static_cast<std::size_t>(skin);
    if (engine::Image* p = portrait.get(); p && at < portraits.size()) p->sprite = portraits[at];
    held_ = 0.f;
    gameObject().SetActive(true);
}

void OfferAfterImage::Update() {
    held_ += engine::Time::unscaledDeltaTime();
    if (held_ >= kLongestHold) gameObject().SetActive(false);
}

}  // namespace snowbridge
