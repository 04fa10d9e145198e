#pragma once
// A data file read into Values. Every designer-tuned file under assets/ goes through here, so that a
// fault stops the game with the file, the line and the field named.
//
// The format is strict JSON (RFC 8259) with one convenience: `//` starts a comment that runs to the
// end of the line, wherever a space may stand (not inside a string). Refused, each with its line and
// column: /* */ comments, trailing commas, a field twice in one object (reported at the second),
// anything after the value, control characters in strings, text that is not UTF-8, lone surrogate
// \u escapes, numbers outside JSON's grammar (07, +1, .5, 1., NaN) or too large for a double, and
// nesting deeper than 256 arrays and objects. A leading UTF-8 byte-order mark is skipped. Lines count
// from 1 and break at '\n'; columns count characters, not bytes.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/data/Value.h"

namespace engine::data {

class Document {
  public:
    // `fileName` is only used to name the file in errors and in every Value.
    static Document Parse(std::string_view text, std::string fileName);
    // A missing or unreadable file is a DataError naming it (with line 0).
    static Document Load(const std::filesystem::path& path);

    const Value& root() const& { return root_; }
    // From a temporary document the root is handed over, so `const Value& v = Document::Parse(...).root();`
    // does not dangle.
    Value root() && { return std::move(root_); }
    const std::string& file() const { return root_.file(); }

  private:
    explicit Document(Value root) : root_(std::move(root)) {}

    Value root_;
};

}  // namespace engine::data
