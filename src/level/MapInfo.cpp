/*
 * Translates the course enums to names and bridge names back to their kind. One table, indexed by
 * enum value, serves both directions for bridges.
 */
#include "level/MapInfo.h"

#include <array>

namespace snowbridge {

namespace {
// The order must follow BridgeType's values: "Ray" is entry 6 because Ray is 6.
constexpr std::array<const char*, kBridgeTypeCount> kBridgeNames = {
    "Normal", "Ice",      "Normal_Stair", "Ice_Bridge", "Lava",        "Elevator",
    "Ray",    "Ice_Auto", "Normal_x2",    "Ice_x2",     "Ice_Auto_x2",
};
}  // namespace

const char* BridgeTypeName(BridgeType t) {
    // The unsigned cast makes a negative value huge, so one comparison rejects both ends.
    auto i = static_cast<std::size_t>(t);
    return i < kBridgeNames.size() ? kBridgeNames[i] : "?";
}

std::optional<BridgeType> BridgeTypeFromName(std::string_view name) {
    // The match is exact, case included: "ice" gives nullopt.
    for (std::size_t i = 0; i < kBridgeNames.size(); ++i)
        if (name == kBridgeNames[i]) return static_cast<BridgeType>(i);
    return std::nullopt;
}

const char* MapElementTypeName(MapElementType t) {
    switch (t) {
        case MapElementType::Island:
            return "Island";
        case MapElementType::Bridge:
            return "Bridge";
        case MapElementType::EndGame:
            return "EndGame";
    }
    return "?";
}

}  // namespace snowbridge
