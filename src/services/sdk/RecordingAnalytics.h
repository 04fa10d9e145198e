#pragma once
// Keeps every analytics event sent, in order (the run's summary lists them).
#include "services/sdk/AnalyticsSdk.h"

namespace snowbridge::sdk {

class RecordingAnalytics : public AnalyticsSdk {
  public:
    void LogEvent(const AnalyticsEvent& event) override { events.push_back(event); }
    void SetSessionTimeoutMinutes(int minutes) override { sessionTimeoutMinutes = minutes; }

    std::vector<AnalyticsEvent> events;
    int sessionTimeoutMinutes = 0;
};

}  // namespace snowbridge::sdk
