#pragma once
// JsonLinesAnalytics: the local analytics service. Every event is appended at once to a file as one
// JSON object a line, {"time": s, "name": ..., "params": [{"name", "type", "value"}, ...]}, with the
// parameters in the order sent, and flushed, so a crash loses nothing. It also keeps the events, like
// RecordingAnalytics. A file that cannot be opened is reported once and the events are still kept.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "services/sdk/RecordingAnalytics.h"

namespace snowbridge::sdk {

class JsonLinesAnalytics final : public RecordingAnalytics {
  public:
    // `clock` gives the time written with each event, in seconds.
    JsonLinesAnalytics(std::filesystem::path file, std::function<double()> clock);

    void LogEvent(const AnalyticsEvent& event) override;

    // One event as its line, without the line break.
    static std::string Line(double time, const AnalyticsEvent& event);

    const std::filesystem::path& file() const { return file_; }
    bool writable() const { return out_.is_open(); }

  private:
    std::filesystem::path file_;
    std::function<double()> clock_;
    std::ofstream out_;
};

}  // namespace snowbridge::sdk
