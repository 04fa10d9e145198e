#pragma once
// The strict JSON reader behind Document; the rules it keeps are listed in Document.h.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/Value.h"

namespace engine::data {

class Parser {
  public:
    static constexpr int kMaxDepth = 256;

    Parser(std::string_view text, std::shared_ptr<const std::string> file);
    // The whole text as one value; throws DataError at the first fault.
    Value ParseDocument();

  private:
    struct Mark {
        std::size_t pos;
        int line;
        std::size_t lineStart;
    };

    Value ParseValue(std::string path);
    void ParseArray(Value& v);
    void ParseObject(Value& v);
    std::string ParseString();
    void ParseNumber(Value& v);
    void ParseEscape(std::string& out);
    unsigned ParseHex4();
    void SkipSpace();
    void SkipComment();
    // Appends the UTF-8 sequence at pos_ to `out` (when given) and steps over it.
    void TakeUtf8(std::string* out);

    Value Make(Value::Kind kind, std::string path) const;
    Mark Here() const { return {pos_, line_, lineStart_}; }
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return text_[pos_]; }
    // What stands at pos_, for messages: a word, a quoted character or "the end of the file".
    std::string Token() const;
    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void FailAt(const Mark& at, const std::string& message) const;

    std::string_view text_;
    std::shared_ptr<const std::string> file_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::size_t lineStart_ = 0;
    int depth_ = 0;
};

}  // namespace engine::data
