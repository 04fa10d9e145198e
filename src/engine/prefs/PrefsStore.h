#pragma once
// Placeholder until the preference store lands.
#include <string>
namespace engine {
class Log;
class PrefsStore {
public:
    PrefsStore(std::string /*path*/, Log& /*log*/) {}
    void FlushIfDirty() {}
    bool Save() { return true; }
};
}  // namespace engine
