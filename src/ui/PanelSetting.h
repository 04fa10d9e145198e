#pragma once
// PanelSetting: the sound and vibration switches, tinted by their state; the reset of all progress (after
// a confirmation) and the About popup.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace snowbridge {

class PanelSetting : public engine::Component {
public:
    engine::Ref<engine::Image> imgSound;
    engine::Ref<engine::Image> imgVibra;
    engine::Vec4 c_On{1.f};
    engine::Vec4 c_Off{0.5f, 0.5f, 0.5f, 1.f};

    void OnClickSound();
    void OnClickVibra();
    void OnClickReset();
    void OnClickAbout();
    void OnClose();

protected:
    void OnEnable() override;

private:
    void Retint();
};

}  // namespace snowbridge
