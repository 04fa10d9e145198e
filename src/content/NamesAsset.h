#pragma once
// The name list of the computer racers, read from assets/racers/names.json.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace snowbridge {
class HumanName;
}

namespace snowbridge::content {

// Longest name, in characters, that still fits the label over a racer.
inline constexpr int kMaxRacerNameLength = 14;

// Reads and checks `assetsDir`/racers/names.json. Throws engine::data::DataError naming the file, the
// line and the field of the first problem.
std::shared_ptr<const HumanName> LoadHumanName(const std::filesystem::path& assetsDir);

// The same checks on text already read; `fileName` names it in errors.
std::shared_ptr<const HumanName> ParseHumanName(std::string_view text, std::string fileName);

}  // namespace snowbridge::content
