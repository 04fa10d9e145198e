#pragma once
// The game's side of analytics: named events sent through the analytics SDK.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/sdk/AnalyticsSdk.h"

namespace snowbridge {

class FirebaseManager : public engine::Component {
public:
    static inline engine::Ref<FirebaseManager> Instance;

    explicit FirebaseManager(std::shared_ptr<sdk::AnalyticsSdk> sdk = std::make_shared<sdk::RecordingAnalytics>())
        : sdk_(std::move(sdk)) {}

    // Event `parameter` with one integer parameter named message + "empty"; also a debug log line.
    void LogEvent(const std::string& parameter, const std::string& message, int value);
    // Event `parameter` with one text parameter named message + "empty"; no log line.
    void LogEvent(const std::string& parameter, const std::string& message, const std::string& value);

    const std::shared_ptr<sdk::AnalyticsSdk>& analytics() const { return sdk_; }

protected:
    void Awake() override;

private:
    std::shared_ptr<sdk::AnalyticsSdk> sdk_;
};

}  // namespace snowbridge
