#pragma once
// The debug log: ordinary entries and error entries, nothing finer.
//
// Each Engine has one Log. Entries are kept (tests read them) and, unless echo is switched off, also
// written to stderr. Debug::Log / Debug::LogError reach the current engine's log, or stderr alone
// when no engine is running.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
  public:
    enum class Level { Info, Error };
    struct Entry {
        Level level;
        std::string text;
    };

    void Info(std::string text);
    void Error(std::string text);

    const std::vector<Entry>& entries() const { return entries_; }
    void Clear() { entries_.clear(); }
    // Whether any error entry contains `fragment`.
    bool HasError(std::string_view fragment) const;
    bool HasInfo(std::string_view fragment) const;
    int ErrorCount() const;

    void setEcho(bool echo) { echo_ = echo; }
    // Called for every new entry (after it is stored). Entries stored before there was a listener are
    // passed to it at once, so nothing logged while the engine was being built goes unheard.
    void setListener(std::function<void(const Entry&)> listener);

  private:
    void Add(Level level, std::string text);

    std::vector<Entry> entries_;
    bool echo_ = true;
    std::function<void(const Entry&)> listener_;
};

namespace Debug {
void Log(std::string text);
void LogError(std::string text);
}  // namespace Debug

}  // namespace engine
