/*
 * Prints floats and doubles as the shortest text that reads back unchanged, and parses such text.
 * Printing asks printf for one digit more at a time until the text reads back, then rebuilds those
 * digits in plain and scientific form and keeps the shorter. Parsing scans the accepted grammar
 * itself and hands just that span to strtof or strtod. The engine-level functions choose between
 * the standard library and the portable versions at compile time, while the portable ones are
 * built either way.
 */
#include "engine/util/CharConv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <version>

#include "engine/util/PortableCharConv.h"

namespace engine {

namespace portable {

namespace {

// All or nothing: a text that does not fit writes no byte and returns last with the error. No
// terminating zero is added, so the returned pointer is the only mark of the end.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// Compares in the precision of T. "1e-01" read by strtof is exactly 0.1f, while strtod would give
// a double that differs from the widened 0.1f, and the search would go on to needless digits.
template <typename T>
bool ReadsBack(const char* text, T value) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr) == value;
    else
        return std::strtod(text, nullptr) == value;
}

template <typename T>
std::to_chars_result Shortest(char* first, char* last, T value) {
    // Minus zero is not less than zero, so signbit is what keeps its sign.
    const bool negative = std::signbit(value);
    if (std::isnan(value)) return Put(first, last, negative ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, negative ? "-inf" : "inf");
    if (value == 0) return Put(first, last, negative ? "-0" : "0");
    // The fewest significant digits that read back to the same value; printf rounds them correctly.
    constexpr int kMostDigits = std::numeric_limits<T>::max_digits10;
    char buf[64];
    // Widening a float to double is exact, so printf rounds the true value. With max_digits10
    // digits reading back is certain, so buf holds a matching text when the loop ends.
    for (int digits = 1; digits <= kMostDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
        if (ReadsBack(buf, value)) break;
    }
    // buf is [-]d[.ddd]e(+|-)xx
    std::string mantissa;
    const char* p = buf + (negative ? 1 : 0);
    for (; *p != 'e'; ++p)
        if (*p != '.') mantissa += *p;
    const int exponent = std::atoi(p + 1);
    const int n = static_cast<int>(mantissa.size());

    // Places the point by the exponent: 12.5 has mantissa 125 and exponent 1, so two digits go
    // before the point; 0.001 has mantissa 1 and exponent -3, so two zeros go in front of it.
    std::string fixed;
    if (exponent >= n - 1) {
        // A whole number: its exact digits, as printf's %f gives them.
        std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(value)));
        // A huge double is cut at 63 characters by buf, but its scientific form takes at most 23,
        // so a cut text is never the one chosen.
        fixed = buf;
    } else if (exponent >= 0) {
        fixed = mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                mantissa.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    }
    std::string scientific = mantissa.substr(0, 1);
    if (n > 1) scientific += "." + mantissa.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    scientific += exponent < 0 ? "e-" : "e+";
    // The exponent has at least two digits: 100000 becomes 1e+05, one character shorter than the
    // plain form.
    if (magnitude < 10) scientific += '0';
    scientific += std::to_string(magnitude);
    // The shorter form; a tie goes to the plain one.
    const std::string& chosen = fixed.size() <= scientific.size() ? fixed : scientific;
    return Put(first, last, (negative ? "-" : "") + chosen);
}

// Matches a prefix without regard to case. Just the input is folded, so word must be in lower
// case.
bool Lower(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

template <typename T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    const char* end = nullptr;
    // Tells a true zero from a number that underflowed: 0.0 is accepted, while 1e-400 also parses
    // to 0 but is out of range.
    bool nonZero = false;
    if (Lower(p, last, "inf")) {
        end = Lower(p, last, "infinity") ? p + 8 : p + 3;
    } else if (Lower(p, last, "nan")) {
        end = p + 3;
        // nan(chars) keeps its parenthesis only when it is closed.
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last && (Digit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') end = q + 1;
        }
    } else {
        const char* q = p;
        int digits = 0;
        for (; q != last && Digit(*q); ++q, ++digits) nonZero |= *q != '0';
        if (q != last && *q == '.')
            for (++q; q != last && Digit(*q); ++q, ++digits) nonZero |= *q != '0';
        // At least one digit is needed on either side of the point, so "5." and ".5" pass but "."
        // and "-" do not.
        if (digits == 0) return {first, std::errc::invalid_argument};
        if (q != last && (*q == 'e' || *q == 'E')) {
            const char* e = q + 1;
            if (e != last && (*e == '+' || *e == '-')) ++e;
            // An exponent counts only with a digit in it; "1e+" is read as 1 and the end stays at
            // the 'e'.
            if (e != last && Digit(*e)) {
                while (e != last && Digit(*e)) ++e;
                q = e;
            }
        }
        end = q;
    }
    // The input has no terminating zero, so strtod needs a copy. The copy also holds it to the
    // scanned span: "0x10" stops after the 0 instead of being read as hexadecimal.
    const std::string text(first, end);
    errno = 0;
    T parsed;
    if constexpr (std::is_same_v<T, float>)
        parsed = std::strtof(text.c_str(), nullptr);
    else
        parsed = std::strtod(text.c_str(), nullptr);
    // Too large, or too small to be anything but zero; a subnormal result stands.
    if (errno == ERANGE && (std::isinf(parsed) || (parsed == 0 && nonZero)))
        return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, float value) {
    return Shortest(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, double value) {
    return Shortest(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}

}  // namespace portable

// libstdc++ announces its floating-point overloads; a library without them gets the portable ones.
#if defined(__cpp_lib_to_chars)
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return portable::ToChars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, double value) {
    return portable::ToChars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return portable::FromChars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return portable::FromChars(first, last, value);
}
#endif

}  // namespace engine
