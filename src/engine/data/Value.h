#pragma once
// One value of a data file, as read by Document. Each value knows the file it came from, the line on
// which it starts and its field path from the root: `islands[1].width`, `layouts.level0[3]` (a key that
// is not a plain name is quoted: `names["two words"]`; the root's path is empty).
//
// The accessors check the kind and the range and throw DataError at this value's own line and path, so
// a loader reads a file as a run of plain calls and every fault still points at the right field:
//   root.RejectUnknown({"name", "width"});
//   float width = root.Member("width").AsFloat(16.f, 200.f);
// Object members keep the order of the file. Values are immutable; a raw pointer from Find lives no
// longer than the Document it came from.
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/DataError.h"

namespace engine::data {

class Value {
  public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    struct Field;

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    const std::string& file() const { return *file_; }
    int line() const { return line_; }
    const std::string& path() const { return path_; }

    bool AsBool() const;
    // A whole number that fits an int; 3, 3.0 and 3e0 are all 3, while 1.5 is refused.
    int AsInt() const;
    // Both ends included.
    int AsInt(int min, int max) const;
    // Any number that fits a float.
    float AsFloat() const;
    // Both ends included; the number is rounded to a float before the check, so 0.7 meets a max of 0.7f.
    float AsFloat(float min, float max) const;
    double AsDouble() const;
    const std::string& AsString() const;
    // Refuses "" and strings of nothing but spaces and tabs.
    const std::string& AsNonEmptyString() const;
    // The index of this string in `names` (exact match); the error lists the allowed names.
    int AsEnum(std::initializer_list<std::string_view> names) const;
    int AsEnum(std::span<const std::string> names) const;

    std::span<const Value> AsArray() const;
    std::span<const Field> AsObject() const;
    // Items of an array, or members of an object.
    std::size_t Size() const;
    // An item of an array; an index past the end is an error at the array.
    const Value& At(std::size_t index) const;

    // A required member: a missing one is an error at this object's line, with the member's path.
    const Value& Member(std::string_view key) const;
    // An optional member, or nullptr.
    const Value* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // Throws at the first member whose key is not in `allowed`, which catches misspelt field names.
    void RejectUnknown(std::initializer_list<std::string_view> allowed) const;
    void RejectUnknown(std::span<const std::string> allowed) const;

    // An error at this value, for checks a loader makes itself: `throw v.Error("needs 5 points")`.
    DataError Error(std::string message) const;
    // How this value reads in an error message: "abc" (quoted), 1.5 (as written), true, an array.
    std::string Describe() const;

  private:
    friend class Parser;
    Value() = default;

    [[noreturn]] void Expected(std::string_view what) const;
    const Value& Expect(Kind kind, std::string_view what) const;
    [[noreturn]] void UnknownField(const Field& field, const std::string& known) const;
    std::string MemberPath(std::string_view key) const;
    std::string ItemPath(std::size_t index) const;

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0.0;
    // A string's contents, or a number as written in the file.
    std::string text_;
    std::vector<Value> items_;
    std::vector<Field> fields_;
    std::shared_ptr<const std::string> file_;
    std::string path_;
    int line_ = 0;
};

struct Value::Field {
    std::string key;
    // The line of the key, which is where a misspelt or repeated field is reported.
    int line = 0;
    Value value;
};

}  // namespace engine::data
