#pragma once
// The course as a list of entries: islands, sets of bridges, and the end island.
#include <optional>
#include <string_view>

namespace snowbridge {

enum class MapElementType { Island = 0, Bridge = 1, EndGame = 2 };

enum class BridgeType {
    Normal = 0,
    Ice = 1,
    Normal_Stair = 2,
    Ice_Bridge = 3,
    Lava = 4,
    Elevator = 5,
    Ray = 6,
    Ice_Auto = 7,
    Normal_x2 = 8,
    Ice_x2 = 9,
    Ice_Auto_x2 = 10,
};

inline constexpr int kBridgeTypeCount = 11;

// Ride kinds carry the racer across instead of being built from snow.
inline bool IsRideKind(BridgeType t) {
    return t == BridgeType::Ice_Bridge || t == BridgeType::Elevator || t == BridgeType::Ray;
}

const char* BridgeTypeName(BridgeType t);
std::optional<BridgeType> BridgeTypeFromName(std::string_view name);
const char* MapElementTypeName(MapElementType t);

// One entry of a layout list. typeBridge is read for Bridge entries, and from the entry after an
// Island entry to decide that island's booster.
struct MapInfo {
    MapElementType typeElement = MapElementType::Island;
    BridgeType typeBridge = BridgeType::Normal;
};

}  // namespace snowbridge
