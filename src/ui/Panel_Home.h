#pragma once
// The home screen shown before a race.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace snowbridge {

class Panel_Home : public engine::Component {
  public:
    engine::Ref<engine::InputField> txtPlayerName;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtGold;
    // Shown only while a rewarded ad is ready and the device is online, so it is never a dead button.
    engine::Ref<engine::GameObject> btnAddSize;

    void OnChangeText();
    void BtnStart();
    void BtnSetting();
    void BtnShop();
    void BtnAddSize();
    void ShowADS(bool b);
    void NextLv();
    void PreLv();
    void ResetLv();

  protected:
    void OnEnable() override;
    // The bigger-snowball offer shows while a rewarded ad is ready, also when one loads later.
    void Update() override;
};

}  // namespace snowbridge
