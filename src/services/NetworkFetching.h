#pragma once
// NetworkFetching: whether the device reports any internet reachability.
#include <functional>

namespace snowbridge {

struct NetworkFetching {
    // Calls `action` at once with true when the device is reachable, else false.
    static void CheckInternetConnection(const std::function<void(bool)>& action);
};

}  // namespace snowbridge
