#pragma once
// Floating-point text in the shortest form that reads back to the same value, and the reverse, as
// std::to_chars and std::from_chars give them. Where the standard library lacks the floating-point
// overloads (the WebAssembly toolchain's), a replacement prints and parses exactly the same way.
#include <charconv>

namespace engine {

std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToChars(char* first, char* last, double value);
// Like std::from_chars in the general format: no leading space or '+', "inf" and "nan" read, a value
// out of range gives std::errc::result_out_of_range and leaves `value` as it was.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

}  // namespace engine
