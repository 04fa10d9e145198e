#pragma once
// ScriptLine: the whitespace-separated fields of one script line, read by the parsers of the line
// kinds. Every reader throws InputScriptError naming the source, the line, the field's number and
// name, and what was wrong, e.g. "taps.txt:4: field 5 (x): expected a number, got \"1O\"".
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputScriptError.h"

namespace engine {

class ScriptLine {
  public:
    ScriptLine(std::string source, int number, std::vector<std::string> fields)
        : source_(std::move(source)), number_(number), fields_(std::move(fields)) {}

    const std::string& source() const { return source_; }
    int number() const { return number_; }
    std::size_t size() const { return fields_.size(); }

    // Field `i` (from 0); `name` is what it stands for, for the error message.
    const std::string& Word(std::size_t i, std::string_view name) const;
    float Number(std::size_t i, std::string_view name) const;
    int Integer(std::size_t i, std::string_view name, int min = 0) const;
    // The index in `words` of field i.
    std::size_t OneOf(std::size_t i, std::string_view name,
                      std::initializer_list<std::string_view> words) const;
    // Refuses fields from `count` on.
    void EndsAt(std::size_t count) const;

    [[noreturn]] void Fail(std::size_t i, std::string_view name, const std::string& what) const;

  private:
    std::string source_;
    int number_;
    std::vector<std::string> fields_;
};

}  // namespace engine
