#pragma once
// The replacement behind engine::FloatToChars and FloatFromChars, built everywhere so that it can be
// checked against the standard library where that has its own.
#include <charconv>

namespace engine::portable {

std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);

}  // namespace engine::portable
