#pragma once
// Command-line options of the snowbridge executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace snowbridge::app {

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    std::uint64_t seed = 1;
    std::string prefsDir;
};

struct ParseResult {
    Options options;
    std::string error;  // Empty when the command line was understood.
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace snowbridge::app
