/*
 * Stores log entries in order, echoes them to stderr and passes them to one listener. Info and
 * Error both go through Add, and the queries scan what is stored.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace engine {

void Log::Info(std::string text) {
    Add(Level::Info, std::move(text));
}
void Log::Error(std::string text) {
    Add(Level::Error, std::move(text));
}

void Log::Add(Level level, std::string text) {
    // The echo comes first because the next line moves the text away.
    if (echo_) std::fprintf(stderr, "%s%s\n", level == Level::Error ? "error: " : "", text.c_str());
    entries_.push_back({level, std::move(text)});
    // The listener gets a reference into entries_, valid only until the next entry is added or the
    // log is cleared.
    if (listener_) listener_(entries_.back());
}

void Log::setListener(std::function<void(const Entry&)> listener) {
    const bool first = !listener_;
    listener_ = std::move(listener);
    // Only going from no listener to one replays the stored entries; replacing a listener directly
    // does not repeat them.
    if (first && listener_)
        for (const Entry& e : entries_) listener_(e);
}

bool Log::HasError(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.level == Level::Error && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Log::HasInfo(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.level == Level::Info && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::ErrorCount() const {
    int n = 0;
    for (const auto& e : entries_) n += e.level == Level::Error ? 1 : 0;
    return n;
}

namespace Debug {
void Log(std::string text) {
    if (Engine::HasCurrent())
        Engine::Current().log().Info(std::move(text));
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}
void LogError(std::string text) {
    if (Engine::HasCurrent())
        Engine::Current().log().Error(std::move(text));
    else
        std::fprintf(stderr, "error: %s\n", text.c_str());
}
}  // namespace Debug

}  // namespace engine
