/*
 * Answers reachability from the system's interface list and keeps the last answer in mutable
 * members, which a const query can refresh.
 */
#include "platform/DesktopDevice.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace platform {

namespace {
constexpr std::chrono::seconds kReadEvery{1};
}  // namespace

bool DesktopDevice::AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

engine::NetworkReachability DesktopDevice::reachabilityNow() const {
    const auto now = std::chrono::steady_clock::now();
    // everRead_ forces the first read whatever the clock shows. An answer 0.4 s old is reused; one
    // exactly 1 s old is read again.
    if (!everRead_ || now - readAt_ >= kReadEvery) {
        everRead_ = true;
        readAt_ = now;
        last_ = AnyInterfaceUp() ? engine::NetworkReachability::ReachableViaLocalArea
                                 : engine::NetworkReachability::NotReachable;
    }
    return last_;
}

}  // namespace platform
