#pragma once
// OfferAfterImage: a still of the skin offer, shown in the moment the offer closes, so that the fade
// to the next level covers the offer rather than the finish behind it. It lives in the game scene, so
// the reload under the fade takes it away; should nothing reload, it goes by itself after a second.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "progress/PlayerSkin.h"

namespace snowbridge {

class OfferAfterImage : public engine::Component {
  public:
    static constexpr float kLongestHold = 1.f;  // Real seconds; the fade covers in 0.3.

    engine::Ref<engine::Image> portrait;
    std::vector<std::string> portraits;  // By skin value.

    void Show(PlayerSkin skin);

  protected:
    void Update() override;

  private:
    float held_ = 0.f;
};

}  // namespace snowbridge
