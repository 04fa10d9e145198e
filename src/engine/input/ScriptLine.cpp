/*
 * Checks and converts the fields of one script line; the typed readers fetch their field through
 * Word, and a fault ends in Fail, which throws.
 */
#include "engine/input/ScriptLine.h"

#include <charconv>
#include <cmath>

#include "engine/util/CharConv.h"

namespace engine {

// Counts fields from 1 in both the message and the error, so i = 4 reads "field 5".
void ScriptLine::Fail(std::size_t i, std::string_view name, const std::string& what) const {
    std::string message = source_ + ":" + std::to_string(number_) + ": field " + std::to_string(i + 1);
    if (!name.empty()) message += " (" + std::string(name) + ")";
    message += ": " + what;
    throw InputScriptError(source_, number_, static_cast<int>(i + 1), message);
}

const std::string& ScriptLine::Word(std::size_t i, std::string_view name) const {
    if (i >= fields_.size()) Fail(i, name, "missing");
    return fields_[i];
}

float ScriptLine::Number(std::size_t i, std::string_view name) const {
    const std::string& w = Word(i, name);
    float value = 0.f;
    const auto [end, ec] = FloatFromChars(w.data(), w.data() + w.size(), value);
    // The whole field must be used up, so "12px" is refused although it starts with a number;
    // infinity and NaN are refused too.
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(value))
        Fail(i, name, "expected a number, got \"" + w + "\"");
    return value;
}

int ScriptLine::Integer(std::size_t i, std::string_view name, int min) const {
    const std::string& w = Word(i, name);
    int value = 0;
    // from_chars takes a minus sign but no plus, so "+3" fails here, while "-1" parses and is then
    // refused by a min of 0.
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    if (ec != std::errc() || end != w.data() + w.size())
        Fail(i, name, "expected a whole number, got \"" + w + "\"");
    if (value < min) Fail(i, name, std::to_string(value) + " is below " + std::to_string(min));
    return value;
}

std::size_t ScriptLine::OneOf(std::size_t i, std::string_view name,
                              std::initializer_list<std::string_view> words) const {
    const std::string& w = Word(i, name);
    std::size_t index = 0;
    std::string choices;
    for (std::string_view candidate : words) {
        if (w == candidate) return index;
        choices += (index == 0 ? "" : ", ") + std::string(candidate);
        ++index;
    }
    // No return is needed after this, as Fail is declared noreturn.
    Fail(i, name, "expected one of " + choices + ", got \"" + w + "\"");
}

void ScriptLine::EndsAt(std::size_t count) const {
    if (fields_.size() > count)
        Fail(count, "", "unexpected \"" + fields_[count] + "\" after the end of the line");
}

}  // namespace engine
