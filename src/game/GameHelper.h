#pragma once
#include <string>

namespace snowbridge {

struct GameHelper {
    // The level label of analytics event names: the number padded with zeros to three digits
    // (1 -> "001", 10 -> "010", 123 -> "123").
    static std::string ConvetIndex(int n);
};

}  // namespace snowbridge
