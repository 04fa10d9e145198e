#pragma once
#include "engine/util/SingletonComponent.h"

namespace snowbridge {

// Settings that live for the whole run of the app. The first one created wins; a later copy (from a
// scene loaded again) removes itself.
class GlobalSetting : public engine::SingletonComponent<GlobalSetting> {
  public:
    bool canShowAds = true;
    bool isShowPopup = false;
    float _fps = 0.f;
    float _deltaTime = 0.f;

  protected:
    void Awake() override;
};

}  // namespace snowbridge
