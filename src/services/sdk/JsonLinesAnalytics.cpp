/*
 * Writes analytics events to a local file, on top of the in-memory record kept by the base class.
 * The constructor prepares the folder, checks how an existing file ends and opens it for
 * appending. Each LogEvent then records the event, formats it with Line and flushes it.
 */
#include "services/sdk/JsonLinesAnalytics.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace snowbridge::sdk {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, std::function<double()> clock)
    : file_(std::move(file)), clock_(std::move(clock)) {
    std::error_code ec;
    // The error code is not examined: if the folder cannot be made, opening the file fails below
    // and is reported there.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // A game ended in the middle of a line leaves it cut short: the next line starts on a line of its
    // own, so every line after it is whole.
    bool cutShort = false;
    // Opened at the end, so tellg() is the size. A missing or empty file skips the block, as there
    // is no last byte to read.
    if (std::ifstream last(file_, std::ios::binary | std::ios::ate); last && last.tellg() > 0) {
        last.seekg(-1, std::ios::end);
        cutShort = last.get() != '\n';
    }
    out_.open(file_, std::ios::binary | std::ios::app);
    if (!out_.is_open())
        engine::Debug::LogError("analytics: cannot open " + file_.string() + "; events are kept in memory");
    else if (cutShort)
        out_ << '\n';
}

std::string JsonLinesAnalytics::Line(double time, const AnalyticsEvent& event) {
    // The ordered type keeps keys as inserted; the plain one would sort them by name.
    nlohmann::ordered_json j;
    // Rounds to milliseconds: 1.23456 becomes 1235 / 1000 = 1.235.
    j["time"] = std::round(time * 1000.0) / 1000.0;
    j["name"] = event.name;
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const AnalyticsParameter& p : event.parameters) {
        nlohmann::ordered_json one;
        one["name"] = p.name;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int64_t>)
                    one["type"] = "int";
                else if constexpr (std::is_same_v<T, double>)
                    one["type"] = "double";
                else
                    one["type"] = "string";
                one["value"] = v;
            },
            p.value);
        params.push_back(std::move(one));
    }
    j["params"] = std::move(params);
    return j.dump();
}

void JsonLinesAnalytics::LogEvent(const AnalyticsEvent& event) {
    // Recorded before the file is tested, so memory has the event either way.
    RecordingAnalytics::LogEvent(event);
    if (!out_.is_open()) return;
    // Without a clock the time is written as 0.
    out_ << Line(clock_ ? clock_() : 0.0, event) << '\n';
    out_.flush();
}

}  // namespace snowbridge::sdk
