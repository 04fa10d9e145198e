/*
 * Turns JSON text into a tree of Values by recursive descent and throws a DataError at the first
 * fault. ParseDocument starts at the root; ParseValue picks a branch by the first character, and
 * arrays and objects call back into it for their contents. The methods share one cursor, pos_, and
 * leave it just past what they read. SkipSpace is the one place that counts lines, so a newline
 * must not be consumed anywhere else. Failures point at the cursor, or at a Mark saved earlier
 * when the cause lies further back.
 */
#include "engine/data/Parser.h"

#include <charconv>
#include <unordered_map>

#include "engine/util/CharConv.h"

namespace engine::data {

namespace {

// Objects this large find repeated keys through a hash map instead of a scan.
constexpr std::size_t kScanLimit = 16;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Signs and dots count as word characters so that a malformed number such as 1.2.3 is quoted whole
// in a message.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || c == '.' ||
           c == '+' || c == '-';
}

// Past the end this gives 0, which no continuation range accepts, so a sequence cut off by the end
// of the text fails without further bounds checks.
unsigned Byte(std::string_view s, std::size_t i) {
    return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u;
}

// The length of the well-formed UTF-8 sequence at `i` (RFC 3629: no overlong forms, no surrogates,
// nothing past U+10FFFF), or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    // The end of the text also reads as 0 here and would give length 1, so callers make sure that
    // `i` is inside the text.
    const unsigned c = Byte(s, i);
    auto cont = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) {
        const unsigned b = Byte(s, i + k);
        return b >= lo && b <= hi;
    };
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // The second byte carries the extra limits: E0 80 would begin an overlong form and ED A0 a
        // surrogate. In the four-byte case below, F0 80 would be overlong and F4 90 would lie past
        // U+10FFFF.
        const unsigned lo = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned hi = c == 0xED ? 0x9F : 0xBF;
        return cont(1, lo, hi) && cont(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned lo = c == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = c == 0xF4 ? 0x8F : 0xBF;
        return cont(1, lo, hi) && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

// Expects a code point up to U+10FFFF that is not a surrogate, as ParseEscape ensures. Each byte
// after the first takes six bits: 0x20AC splits into 0x2, 0x02 and 0x2C, giving E2 82 AC.
void AppendUtf8(std::string& out, unsigned cp) {
    auto put = [&](unsigned b) { out += static_cast<char>(b); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// The text is only viewed, so it must outlive the parser; the values copy what they keep. `file`
// must not be null, since raising an error dereferences it.
Parser::Parser(std::string_view text, std::shared_ptr<const std::string> file)
    : text_(text), file_(std::move(file)) {}

// Works once per Parser, since the cursor is never rewound. Past a byte-order mark the line start
// moves along with the cursor, so the first real character is still column 1.
Value Parser::ParseDocument() {
    // Some editors start a UTF-8 file with a byte-order mark; it carries no data.
    if (text_.starts_with("\xEF\xBB\xBF")) pos_ = lineStart_ = 3;
    SkipSpace();
    if (AtEnd()) Fail("expected a value, found the end of the file");
    Value root = ParseValue("");
    SkipSpace();
    if (!AtEnd()) Fail("expected the end of the file after the value, found " + Token());
    return root;
}

Value Parser::Make(Value::Kind kind, std::string path) const {
    Value v;
    v.kind_ = kind;
    v.file_ = file_;
    v.line_ = line_;
    v.path_ = std::move(path);
    return v;
}

Value Parser::ParseValue(std::string path) {
    if (AtEnd()) Fail("expected a value, found the end of the file");
    const char c = Peek();
    if (c == '{' || c == '[') {
        // Each level is a further round of recursion, so this bound also limits the stack used.
        // 256 nested levels pass and the 257th fails.
        if (depth_ >= kMaxDepth)
            Fail("arrays and objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        ++depth_;
        Value v = Make(c == '{' ? Value::Kind::Object : Value::Kind::Array, std::move(path));
        if (c == '{')
            ParseObject(v);
        else
            ParseArray(v);
        --depth_;
        return v;
    }
    if (c == '"') {
        Value v = Make(Value::Kind::String, std::move(path));
        v.text_ = ParseString();
        return v;
    }
    if (c == '-' || IsDigit(c)) {
        Value v = Make(Value::Kind::Number, std::move(path));
        ParseNumber(v);
        return v;
    }
    // Token takes the whole run of word characters, so truest is not read as true followed by
    // leftovers.
    const std::string word = Token();
    if (word == "true" || word == "false") {
        Value v = Make(Value::Kind::Bool, std::move(path));
        v.bool_ = word == "true";
        pos_ += word.size();
        return v;
    }
    if (word == "null") {
        pos_ += word.size();
        return Make(Value::Kind::Null, std::move(path));
    }
    Fail("expected a value, found " + word);
}

void Parser::ParseArray(Value& v) {
    // Kept so that a missing ']' after an item is reported at the '[' instead of at the end of the
    // file.
    const Mark open = Here();
    ++pos_;
    SkipSpace();
    if (!AtEnd() && Peek() == ']') {
        ++pos_;
        return;
    }
    for (;;) {
        v.items_.push_back(ParseValue(v.ItemPath(v.items_.size())));
        SkipSpace();
        if (AtEnd()) FailAt(open, "this array is never closed with ']'");
        if (Peek() == ']') {
            ++pos_;
            return;
        }
        if (Peek() != ',') Fail("expected ',' or ']' after an array item, found " + Token());
        const Mark comma = Here();
        ++pos_;
        SkipSpace();
        if (!AtEnd() && Peek() == ']') FailAt(comma, "a comma may not come before ']'");
    }
}

void Parser::ParseObject(Value& v) {
    const Mark open = Here();
    ++pos_;
    SkipSpace();
    if (!AtEnd() && Peek() == '}') {
        ++pos_;
        return;
    }
    std::unordered_map<std::string, int> lines;
    for (;;) {
        if (AtEnd()) FailAt(open, "this object is never closed with '}'");
        if (Peek() != '"') Fail("expected a field name in double quotes, found " + Token());
        const int keyLine = line_;
        std::string key = ParseString();

        // Lines count from 1, so 0 can stand for no earlier field.
        int firstLine = 0;
        if (v.fields_.size() < kScanLimit) {
            for (const Value::Field& f : v.fields_)
                if (f.key == key) firstLine = f.line;
        } else {
            // The 17th key finds 16 fields and an empty map, so the map is filled from those
            // fields once; after that each new key is added below.
            if (lines.empty())
                for (const Value::Field& f : v.fields_) lines.emplace(f.key, f.line);
            if (auto it = lines.find(key); it != lines.end()) firstLine = it->second;
        }
        // Checked before the value is read, so a repeated key is reported even when its value is
        // malformed.
        if (firstLine > 0)
            throw DataError(*file_, keyLine, v.MemberPath(key),
                            "the field appears twice (first at line " + std::to_string(firstLine) + ")");
        if (!lines.empty()) lines.emplace(key, keyLine);

        SkipSpace();
        if (AtEnd() || Peek() != ':') Fail("expected ':' after the field name, found " + Token());
        ++pos_;
        SkipSpace();
        Value member = ParseValue(v.MemberPath(key));
        // The key is moved only now, after the duplicate check, the map and the member path have
        // used it.
        v.fields_.push_back({std::move(key), keyLine, std::move(member)});

        SkipSpace();
        if (AtEnd()) FailAt(open, "this object is never closed with '}'");
        if (Peek() == '}') {
            ++pos_;
            return;
        }
        if (Peek() != ',') Fail("expected ',' or '}' after a field, found " + Token());
        const Mark comma = Here();
        ++pos_;
        SkipSpace();
        if (!AtEnd() && Peek() == '}') FailAt(comma, "a comma may not come before '}'");
    }
}

// Reads from the opening quote to just past the closing one and decodes escapes on the way. Field
// names go through it too, so an escaped and a plain spelling of the same key count as duplicates.
std::string Parser::ParseString() {
    const Mark open = Here();
    ++pos_;
    std::string out;
    for (;;) {
        // Plain printable ASCII is copied a run at a time.
        const std::size_t run = pos_;
        while (pos_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
            ++pos_;
        }
        out.append(text_.substr(run, pos_ - run));
        if (AtEnd()) FailAt(open, "this string is never closed with '\"'");
        const auto c = static_cast<unsigned char>(Peek());
        if (c == '"') {
            ++pos_;
            return out;
        }
        if (c == '\\') {
            ParseEscape(out);
        } else if (c == '\n') {
            // Refusing the newline also keeps the line count right, since nothing here advances
            // line_.
            Fail("a string may not run onto the next line (a missing '\"'? write a line break as \\n)");
        } else if (c < 0x20) {
            Fail("a control character may not appear in a string (write it as an escape such as \\t)");
        } else {
            TakeUtf8(&out);
        }
    }
}

void Parser::ParseEscape(std::string& out) {
    const Mark at = Here();
    ++pos_;
    if (AtEnd()) FailAt(at, "the string ends inside an escape");
    const char e = Peek();
    ++pos_;
    switch (e) {
        case '"':
            out += '"';
            return;
        case '\\':
            out += '\\';
            return;
        case '/':
            out += '/';
            return;
        case 'b':
            out += '\b';
            return;
        case 'f':
            out += '\f';
            return;
        case 'n':
            out += '\n';
            return;
        case 'r':
            out += '\r';
            return;
        case 't':
            out += '\t';
            return;
        case 'u':
            break;
        default: {
            const std::string shown = e > ' ' && e < 0x7F ? std::string(1, e) : std::string();
            FailAt(at, "unknown escape \\" + shown + " (allowed: \\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX)");
        }
    }
    unsigned cp = ParseHex4();
    if (cp >= 0xDC00 && cp <= 0xDFFF)
        FailAt(at, "a low surrogate \\u escape must follow a high one (\\uD800-\\uDBFF)");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        if (!text_.substr(pos_).starts_with("\\u"))
            FailAt(at, "a high surrogate \\u escape must be followed by a low one");
        pos_ += 2;
        const unsigned low = ParseHex4();
        if (low < 0xDC00 || low > 0xDFFF)
            FailAt(at, "a high surrogate \\u escape must be followed by a low one");
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, cp);
}

// Builds the value from the left, so 00e9 gives 14 * 16 + 9 = 233. A failure points at the
// offending character, not at the backslash.
unsigned Parser::ParseHex4() {
    unsigned cp = 0;
    for (int i = 0; i < 4; ++i) {
        const char h = AtEnd() ? '\0' : Peek();
        unsigned d = 0;
        if (h >= '0' && h <= '9')
            d = static_cast<unsigned>(h - '0');
        else if (h >= 'a' && h <= 'f')
            d = static_cast<unsigned>(h - 'a' + 10);
        else if (h >= 'A' && h <= 'F')
            d = static_cast<unsigned>(h - 'A' + 10);
        else
            Fail("expected four hex digits after \\u");
        cp = cp * 16 + d;
        ++pos_;
    }
    return cp;
}

// Walks the grammar by hand first, then converts the whole literal at once. The counts gathered on
// the way are needed again in the out-of-range case at the end.
void Parser::ParseNumber(Value& v) {
    const Mark start = Here();
    auto digits = [&] {
        const std::size_t from = pos_;
        while (!AtEnd() && IsDigit(Peek())) ++pos_;
        return pos_ - from;
    };
    if (Peek() == '-') ++pos_;
    if (AtEnd() || !IsDigit(Peek())) Fail("expected a digit after '-'");
    const std::size_t intStart = pos_;
    const std::size_t intDigits = digits();
    if (text_[intStart] == '0' && intDigits > 1)
        FailAt(start, "a number may not start with 0 (write 7, not 07)");
    std::size_t fracZeros = 0;
    if (!AtEnd() && Peek() == '.') {
        ++pos_;
        const std::size_t from = pos_;
        if (digits() == 0) Fail("expected a digit after the decimal point");
        while (from + fracZeros < pos_ && text_[from + fracZeros] == '0') ++fracZeros;
    }
    long exponent = 0;
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
        ++pos_;
        bool negative = false;
        if (!AtEnd() && (Peek() == '+' || Peek() == '-')) negative = text_[pos_++] == '-';
        const std::size_t from = pos_;
        if (digits() == 0) Fail("expected a digit in the exponent");
        // Stops adding digits once the value reaches 100000, so a very long exponent cannot
        // overflow; the largest possible result is 999999, far beyond a double's range.
        for (std::size_t i = from; i < pos_ && exponent < 100000; ++i)
            exponent = exponent * 10 + (text_[i] - '0');
        if (negative) exponent = -exponent;
    }
    if (!AtEnd() && IsWordChar(Peek())) {
        // Back to the start so that Token shows the whole literal: 12abc, not just abc.
        pos_ = start.pos;
        FailAt(start, "not a number: " + Token());
    }

    const std::string_view literal = text_.substr(start.pos, pos_ - start.pos);
    v.text_ = std::string(literal);
    const auto [end, ec] = engine::FloatFromChars(literal.data(), literal.data() + literal.size(), v.number_);
    if (ec == std::errc::result_out_of_range) {
        // The decimal exponent of the leading digit tells a number too large from one too close to 0,
        // which is read as 0 like any other rounding.
        const bool intIsZero = text_[intStart] == '0';
        // For 1e400 this is 1 + 400 = 401, too large; for 0.0001e-400 it is -3 - 400 = -403, so
        // the value becomes 0.
        const long magnitude =
            (intIsZero ? -static_cast<long>(fracZeros) : static_cast<long>(intDigits)) + exponent;
        if (magnitude > 0) FailAt(start, "the number " + v.text_ + " is too large");
        v.number_ = literal.starts_with('-') ? -0.0 : 0.0;
    } else if (ec != std::errc() || end != literal.data() + literal.size()) {
        FailAt(start, "not a number: " + v.text_);
    }
}

// A '\r' counts as blank, so a CRLF line end is still one line.
void Parser::SkipSpace() {
    while (!AtEnd()) {
        const char c = Peek();
        if (c == ' ' || c == '\t' || c == '\r') {
            ++pos_;
        } else if (c == '\n') {
            ++pos_;
            ++line_;
            lineStart_ = pos_;
        } else if (c == '/') {
            SkipComment();
        } else {
            return;
        }
    }
}

// Leaves the cursor on the newline so that SkipSpace counts the line. Bytes from 0x80 up are still
// checked, which makes bad UTF-8 in a comment an error as well.
void Parser::SkipComment() {
    const char next = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
    if (next == '*') Fail("only // line comments are allowed, not /* */");
    if (next != '/') Fail("a lone '/' (a comment starts with //)");
    pos_ += 2;
    while (!AtEnd() && Peek() != '\n') {
        if (static_cast<unsigned char>(Peek()) >= 0x80)
            TakeUtf8(nullptr);
        else
            ++pos_;
    }
}

void Parser::TakeUtf8(std::string* out) {
    const std::size_t n = Utf8Length(text_, pos_);
    if (n == 0) Fail("the text is not valid UTF-8 (save the file as UTF-8)");
    if (out) out->append(text_.substr(pos_, n));
    pos_ += n;
}

// Leaves the cursor alone. Words are cut at 24 characters to keep messages short.
std::string Parser::Token() const {
    if (AtEnd()) return "the end of the file";
    std::size_t end = pos_;
    while (end < text_.size() && end - pos_ < 24 && IsWordChar(text_[end])) ++end;
    if (end > pos_) return std::string(text_.substr(pos_, end - pos_));
    const auto c = static_cast<unsigned char>(Peek());
    if (c < 0x20 || c == 0x7F) return "a control character";
    if (c >= 0x80) {
        const std::size_t n = Utf8Length(text_, pos_);
        return n == 0 ? "a byte that is not UTF-8" : "'" + std::string(text_.substr(pos_, n)) + "'";
    }
    return "'" + std::string(1, static_cast<char>(c)) + "'";
}

void Parser::Fail(const std::string& message) const {
    FailAt(Here(), message);
}

// The column counts characters, not bytes: continuation bytes (10xxxxxx) are skipped, so in {"é" 1
// the digit is at column 6, not 7. The mark's own line start is used because the cursor may be
// lines further on.
void Parser::FailAt(const Mark& at, const std::string& message) const {
    int column = 1;
    for (std::size_t i = at.lineStart; i < at.pos && i < text_.size(); ++i)
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
    throw DataError::Syntax(*file_, at.line, column, message);
}

}  // namespace engine::data
