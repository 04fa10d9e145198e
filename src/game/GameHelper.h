#pragma once
#include <string>

namespace snowbridge {

struct GameHelper {
    // The level label of analytics event names: the number padded with zeros to three digits
    // (1 -> "001", 10 -> "010", 123 -> "123").
    static std::string ConvetIndex(int n);
    // The language tables' text conversion (UTF8TOUnicode), for the player's name.
    static std::string UTF8TOUnicode(const std::string& utf8);
};

}  // namespace snowbridge
