#pragma once
// A script that cannot be read: names the file, the line and the field (1-based; 0 when the fault is
// not in one line or one field).
#include <stdexcept>
#include <string>

namespace engine {

class InputScriptError : public std::runtime_error {
  public:
    InputScriptError(std::string source, int line, int field, const std::string& message)
        : std::runtime_error(message), source_(std::move(source)), line_(line), field_(field) {}

    const std::string& source() const { return source_; }
    int line() const { return line_; }
    int field() const { return field_; }

  private:
    std::string source_;
    int line_;
    int field_;
};

}  // namespace engine
