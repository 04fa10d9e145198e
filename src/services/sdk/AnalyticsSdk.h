#pragma once
// The analytics SDK as the game sees it: named events with typed parameters, kept in the order given,
// and the session time-out. Nothing here sends anything off the machine.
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
    virtual void SetSessionTimeoutMinutes(int /*minutes*/) {}
};

}  // namespace snowbridge::sdk
