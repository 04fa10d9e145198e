#pragma once
// The analytics SDK as the game sees it: named events with typed parameters. The local implementation
// keeps the events in order; later work writes them to a file as JSON lines.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace snowbridge::sdk {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void LogEvent(const AnalyticsEvent& event) = 0;
};

// Keeps every event sent, in order.
class RecordingAnalytics final : public AnalyticsSdk {
public:
    void LogEvent(const AnalyticsEvent& event) override { events.push_back(event); }
    std::vector<AnalyticsEvent> events;
};

}  // namespace snowbridge::sdk
