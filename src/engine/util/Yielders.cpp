#include "engine/util/Yielders.h"

#include <map>

namespace engine::Yielders {

const WaitForSeconds& Get(float seconds) {
    // std::map keeps references stable as it grows. Main thread only, like all game code.
    static std::map<float, WaitForSeconds> cache;
    auto it = cache.find(seconds);
    if (it == cache.end()) it = cache.emplace(seconds, WaitForSeconds{seconds}).first;
    return it->second;
}

const WaitForFixedStep& FixedUpdate() {
    static const WaitForFixedStep wait{};
    return wait;
}

}  // namespace engine::Yielders
