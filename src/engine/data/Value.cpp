/*
 * Answers a loader's questions about a parsed value: an accessor checks the kind, and where it
 * applies the range, then returns the stored data or throws. Failed kind and number checks end in
 * Expected, which joins what was wanted with Describe's account of what was found and throws the
 * error that Error builds at this value's line and path. Lookups by key go through Find, a scan in
 * file order. MemberPath and ItemPath also serve the parser, so paths are spelt alike in its
 * errors and in a loader's.
 */
#include "engine/data/Value.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "engine/util/CharConv.h"

namespace engine::data {

namespace {

// Long strings are cut in messages; the cut never splits a UTF-8 sequence.
constexpr std::size_t kQuoteLimit = 40;

// `limit` counts characters, not bytes, and SIZE_MAX means no cut. With 40, a string of 40
// characters is shown whole and a 41st turns into "..."; the test waits for the start of a
// character, so the 40th keeps all its bytes.
std::string Quote(std::string_view s, std::size_t limit) {
    std::string out = "\"";
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (n >= limit && (c & 0xC0) != 0x80) {
            out += "...";
            break;
        }
        if ((c & 0xC0) != 0x80) ++n;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20) {
                    constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// A key that reads unambiguously after a dot.
bool IsPlainKey(std::string_view key) {
    // An empty key needs the quoted form, since nothing would show after the dot.
    if (key.empty()) return false;
    for (char ch : key) {
        const auto c = static_cast<unsigned char>(ch);
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c >= 0x80;
        if (!ok) return false;
    }
    return true;
}

// Doubles below this round to a finite float; from it on they would round to infinity.
constexpr double kFloatLimit = 0x1.ffffffp127;

// The comparison is strict because the limit itself, halfway between the largest float and 2^128,
// already rounds to infinity.
bool FitsFloat(double d) {
    return std::fabs(d) < kFloatLimit;
}

std::string FormatFloat(float x) {
    char buf[32];
    auto r = engine::FloatToChars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

template <typename Names>
std::string ListNames(const Names& names) {
    std::string s;
    for (const auto& n : names) {
        if (!s.empty()) s += ", ";
        s += Quote(n, SIZE_MAX);
    }
    return s.empty() ? "(none)" : s;
}

template <typename Names>
int IndexOf(const Names& names, std::string_view s) {
    int i = 0;
    for (const auto& n : names) {
        if (std::string_view(n) == s) return i;
        ++i;
    }
    return -1;
}

}  // namespace

std::string Value::Describe() const {
    switch (kind_) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return bool_ ? "true" : "false";
        case Kind::Number:
            return text_;
        case Kind::String:
            return Quote(text_, kQuoteLimit);
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return {};
}

DataError Value::Error(std::string message) const {
    return DataError(file(), line_, path_, std::move(message));
}

void Value::Expected(std::string_view what) const {
    throw Error("expected " + std::string(what) + ", found " + Describe());
}

// Hands back the value itself, so an accessor can check and read in one expression.
const Value& Value::Expect(Kind kind, std::string_view what) const {
    if (kind_ != kind) Expected(what);
    return *this;
}

// At the root a plain key stands alone, without a leading dot. Quoted keys are never cut, since
// two long keys could otherwise share one path.
std::string Value::MemberPath(std::string_view key) const {
    if (!IsPlainKey(key)) return path_ + "[" + Quote(key, SIZE_MAX) + "]";
    if (path_.empty()) return std::string(key);
    return path_ + "." + std::string(key);
}

std::string Value::ItemPath(std::size_t index) const {
    return path_ + "[" + std::to_string(index) + "]";
}

bool Value::AsBool() const {
    return Expect(Kind::Bool, "true or false").bool_;
}

int Value::AsInt() const {
    return AsInt(INT_MIN, INT_MAX);
}

int Value::AsInt(int min, int max) const {
    // The kind is tested first because number_ stays 0 in a value of any other kind and would pass
    // as whole.
    const bool whole = kind_ == Kind::Number && std::floor(number_) == number_;
    if (!whole || number_ < min || number_ > max) {
        if (min == INT_MIN && max == INT_MAX) Expected("an integer");
        Expected("an integer from " + std::to_string(min) + " to " + std::to_string(max));
    }
    // The range test has passed, so the cast cannot overflow, and the fraction is known to be
    // zero.
    return static_cast<int>(number_);
}

float Value::AsFloat() const {
    Expect(Kind::Number, "a number");
    if (!FitsFloat(number_)) Expected("a number that fits a float");
    return static_cast<float>(number_);
}

float Value::AsFloat(float min, float max) const {
    // NAN marks a wrong kind or a number too big for a float. Ordered comparisons with it are
    // false, so the negated test below catches it, where f < min || f > max would let it through.
    const float f = kind_ == Kind::Number && FitsFloat(number_) ? static_cast<float>(number_) : NAN;
    if (!(f >= min && f <= max)) Expected("a number from " + FormatFloat(min) + " to " + FormatFloat(max));
    return f;
}

double Value::AsDouble() const {
    return Expect(Kind::Number, "a number").number_;
}

const std::string& Value::AsString() const {
    return Expect(Kind::String, "a string").text_;
}

const std::string& Value::AsNonEmptyString() const {
    // An empty string gives npos as well, so one test covers both cases; a string of line breaks
    // alone still passes.
    if (kind_ != Kind::String || text_.find_first_not_of(" \t") == std::string::npos)
        Expected("a non-empty string");
    return text_;
}

int Value::AsEnum(std::initializer_list<std::string_view> names) const {
    const int i = kind_ == Kind::String ? IndexOf(names, text_) : -1;
    if (i < 0) Expected("one of " + ListNames(names));
    return i;
}

int Value::AsEnum(std::span<const std::string> names) const {
    const int i = kind_ == Kind::String ? IndexOf(names, text_) : -1;
    if (i < 0) Expected("one of " + ListNames(names));
    return i;
}

std::span<const Value> Value::AsArray() const {
    return Expect(Kind::Array, "an array").items_;
}

std::span<const Value::Field> Value::AsObject() const {
    return Expect(Kind::Object, "an object").fields_;
}

std::size_t Value::Size() const {
    if (kind_ == Kind::Array) return items_.size();
    if (kind_ == Kind::Object) return fields_.size();
    Expected("an array or an object");
}

const Value& Value::At(std::size_t index) const {
    Expect(Kind::Array, "an array");
    // Index 3 in an array of two reads: expected at least 4 items, found 2.
    if (index >= items_.size())
        throw Error("expected at least " + std::to_string(index + 1) + " items, found " +
                    std::to_string(items_.size()));
    return items_[index];
}

const Value& Value::Member(std::string_view key) const {
    if (const Value* v = Find(key)) return *v;
    throw DataError(file(), line_, MemberPath(key), "missing field");
}

// Nullptr means only that the key is absent: a member holding null is found, and a value that is
// no object throws. The parser refuses repeated keys, so the first match is the sole one.
const Value* Value::Find(std::string_view key) const {
    Expect(Kind::Object, "an object");
    for (const Field& f : fields_)
        if (f.key == key) return &f.value;
    return nullptr;
}

void Value::UnknownField(const Field& field, const std::string& known) const {
    throw DataError(file(), field.line, MemberPath(field.key), "unknown field (known fields: " + known + ")");
}

// The list of names is built only once a field has failed, so a good object costs just the
// lookups.
void Value::RejectUnknown(std::initializer_list<std::string_view> allowed) const {
    for (const Field& f : AsObject())
        if (IndexOf(allowed, f.key) < 0) UnknownField(f, ListNames(allowed));
}

void Value::RejectUnknown(std::span<const std::string> allowed) const {
    for (const Field& f : AsObject())
        if (IndexOf(allowed, f.key) < 0) UnknownField(f, ListNames(allowed));
}

}  // namespace engine::data
