#pragma once
// PanelSetting: the sound, music and vibration switches, tinted by their state, each knob at its
// state's end; the reset of all progress (after a confirmation) and the About popup.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "ui/SettingSwitch.h"

namespace snowbridge {

class PanelSetting : public engine::Component {
  public:
    engine::Ref<engine::Image> imgSound;
    engine::Ref<engine::Image> imgVibra;
    engine::Ref<engine::Image> imgMusic;
    engine::Vec4 c_On{1.f};
    engine::Vec4 c_Off{0.5f, 0.5f, 0.5f, 1.f};
    // The switches' knobs, when the panel has them.
    engine::Ref<SettingSwitch> swSound;
    engine::Ref<SettingSwitch> swVibra;
    engine::Ref<SettingSwitch> swMusic;

    void OnClickSound();
    void OnClickVibra();
    // Music on or off; music switched on while nothing was given to the channel starts the music last
    // asked for.
    void OnClickMusic();
    void OnClickReset();
    void OnClickAbout();
    void OnClose();

  protected:
    void OnEnable() override;

  private:
    void Retint(bool slide);
};

}  // namespace snowbridge
