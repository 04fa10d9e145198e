#pragma once
// WebDevice: the device facts of the browser a page runs in. Online is what the browser says
// (navigator.onLine), the language is the browser's first, and a vibration shakes a phone through the
// browser's vibration call where it has one. Vibrations are counted as on every device.
#include "engine/device/Device.h"

namespace platform {

class WebDevice final : public engine::HeadlessDevice {
  public:
    WebDevice();
    void Vibrate() override;

  protected:
    engine::NetworkReachability reachabilityNow() const override;
};

}  // namespace platform
