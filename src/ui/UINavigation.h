#pragma once
// UINavigation: puts the home screen up, with the settings and skin screens down, when created. Its
// click handlers are placeholders that do nothing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace snowbridge {

class UINavigation : public engine::Component {
  public:
    engine::Ref<engine::GameObject> HomePanel;
    engine::Ref<engine::GameObject> SettingPanel;
    engine::Ref<engine::GameObject> SkinPanel;
    engine::Ref<engine::Text> playernameTxt;

    void SettingClick() {}
    void ShopSkinClick() {}
    void WatchAdsAdd10SizeClick() {}
    void StartGameClick() {}

  protected:
    void Awake() override;
};

}  // namespace snowbridge
