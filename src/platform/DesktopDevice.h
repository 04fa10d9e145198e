#pragma once
// DesktopDevice: the device facts of the desktop a window runs on. Reachability is what a phone would
// report for Wi-Fi or LAN without asking the internet: reachable while any network interface other than
// loopback is up. It is read from the system at most once a second, since the loading screen asks every
// frame. Everything else is set by hand, as on the headless device.
#include <chrono>

#include "engine/device/Device.h"

namespace platform {

class DesktopDevice final : public engine::HeadlessDevice {
  public:
    // Whether an interface other than loopback is up right now.
    static bool AnyInterfaceUp();

  protected:
    engine::NetworkReachability reachabilityNow() const override;

  private:
    mutable std::chrono::steady_clock::time_point readAt_{};
    mutable bool everRead_ = false;
    mutable engine::NetworkReachability last_ = engine::NetworkReachability::NotReachable;
};

}  // namespace platform
