#include "services/FirebaseManager.h"

#include "engine/core/Log.h"

namespace snowbridge {

void FirebaseManager::Awake() { Instance = engine::Ref<FirebaseManager>(this); }

void FirebaseManager::LogEvent(const std::string& parameter, const std::string& message, int value) {
    engine::Debug::Log("-------------" + parameter + "---" + message + "empty" + "---" + std::to_string(value));
    sdk_->LogEvent({parameter, {{message + "empty", static_cast<std::int64_t>(value)}}});
}

void FirebaseManager::LogEvent(const std::string& parameter, const std::string& message, const std::string& value) {
    sdk_->LogEvent({parameter, {{message + "empty", value}}});
}

}  // namespace snowbridge
