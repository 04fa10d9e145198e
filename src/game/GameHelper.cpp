#include "game/GameHelper.h"

namespace snowbridge {

std::string GameHelper::ConvetIndex(int n) {
    if (n < 10) return "00" + std::to_string(n);
    if (n < 100) return "0" + std::to_string(n);
    return std::to_string(n);
}

}  // namespace snowbridge
