#pragma once
// The course's tunables as read from assets/course/*.json.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridges/RideTunables.h"
#include "engine/core/Math.h"
#include "level/MapInfo.h"

namespace snowbridge::content {

struct RacerColor {
    std::string name;
    engine::Vec3 rgb{1.f};
};

// The invisible wall volumes along an island's edges ("WL", "WR" along the sides, "WD" across the
// start): how thick and how tall they are.
struct WallSpec {
    float thickness = 1.f;
    float height = 3.f;
};

struct IslandSpec {
    std::string name;
    float width = 20.f;
    float length = 16.f;
    float depth = 3.f;
    std::vector<engine::Vec2> points;  // (x, z) on the top.
    std::optional<engine::Vec2> booster;
    // How far in from the island's start the "ADS" gate stands across it; none without a gate.
    std::optional<float> adsGate;
    WallSpec walls;
};

struct EndIslandSpec {
    float width = 22.f;
    float length = 60.f;
    float depth = 4.f;
    engine::Vec2 kickSpot{0.f, 6.f};
    std::vector<engine::Vec2> points;
    std::vector<engine::Vec3> finishRun;
    float endTriggerZ = 1.5f;
    float endTriggerDepth = 2.f;
    float zoneFirstZ = 14.f;
    float zoneSpacing = 4.5f;
    float zoneDepth = 4.4f;
    float zoneWidth = 8.f;
    WallSpec walls;
};

struct BridgeSpec {
    BridgeType kind = BridgeType::Normal;
    float length = 12.f;
    float rise = 0.f;
    float maxEnergy = 0.f;
};

struct CourseLayout {
    std::string name;
    std::vector<MapInfo> layout;
};

struct SkySpec {
    std::string name;
    engine::Vec3 zenith{0.3f, 0.6f, 0.9f};
    engine::Vec3 horizon{0.9f, 0.9f, 1.f};
};

struct CourseConfig {
    int numPlayer = 4;
    std::vector<RacerColor> colors;
    std::vector<IslandSpec> islands;
    EndIslandSpec endIsland;
    float laneWidth = 3.2f;
    std::vector<BridgeSpec> bridges;  // One per kind, in kind order.
    std::vector<CourseLayout> courses;
    std::vector<SkySpec> skies;
    RideTunables rides;

    const BridgeSpec* Bridge(BridgeType kind) const;
};

// Reads and checks every course file under `assetsDir`/course. Throws engine::data::DataError naming
// the file, the line and the field of the first problem.
CourseConfig LoadCourseConfig(const std::filesystem::path& assetsDir);
// The same with the text of one course file ("islands.json", say) given instead of read from disk.
CourseConfig LoadCourseConfigWith(const std::filesystem::path& assetsDir, std::string_view fileName,
                                  std::string_view text);

// Checks the shape of a layout (every island followed by one snow-fed bridge, rides only after a
// snow-fed bridge, ends with the end island); returns an empty string or what is wrong and at which entry.
std::string CheckLayout(const std::vector<MapInfo>& layout, std::size_t& badEntry);

}  // namespace snowbridge::content
