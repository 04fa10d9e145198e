#pragma once
// The built course as JSON, for checking layouts from the command line.
#include <nlohmann/json.hpp>

namespace snowbridge::app {

// The course that MapManager::ins has built: layout, islands, bridges and stages, in course order.
nlohmann::ordered_json DumpCourse(int level);

}  // namespace snowbridge::app
