/*
 * Hands broken JSON text, in a dialect that also takes // comments, to the data parser and pins
 * down the error that comes back. Tables of cases go through two parameterised tests: one compares
 * line, column and wording of syntax mistakes, the other the line, field path and first occurrence
 * of repeated keys. ParseError gives the failure as a result that may be empty, so the tests
 * assert it is there before reading it. Standalone tests cover the nesting limit and keys that
 * match only once decoded.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataTestUtil.h"

namespace engine::data {
namespace {

using testing::ParseError;

// One broken text and the place its error must name, with line and column counted from 1. The text
// is a std::string so that a case can hold a zero byte or be built by concatenation.
struct SyntaxCase {
    const char* name;
    std::string text;
    int line;
    int column;
    const char* fragment;
};

class SyntaxErrorTest : public ::testing::TestWithParam<SyntaxCase> {};

// Checks the parts of the error, then the same facts inside what(). The field must be empty
// because a syntax error is tied to a place in the text, not to a value's path.
TEST_P(SyntaxErrorTest, IsReportedAtItsLineAndColumn) {
    const SyntaxCase& c = GetParam();
    const auto e = ParseError(c.text);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->file(), "test.json");
    EXPECT_EQ(e->line(), c.line) << e->what();
    EXPECT_EQ(e->column(), c.column) << e->what();
    EXPECT_EQ(e->field(), "") << e->what();
    EXPECT_NE(e->message().find(c.fragment), std::string::npos) << e->what();
    // rfind from position 0 can match only at the front, so what() has to begin with file and
    // line; the column may stand further on.
    const std::string prefix = "test.json:" + std::to_string(c.line) + ": ";
    EXPECT_EQ(std::string(e->what()).rfind(prefix, 0), 0u) << e->what();
    EXPECT_NE(std::string(e->what()).find("(column " + std::to_string(c.column) + ")"), std::string::npos)
        << e->what();
}

// GoogleTest needs these names to be unique within one instantiation and made of letters, digits
// and underscores, so a new case has to keep to that.
std::string CaseName(const ::testing::TestParamInfo<SyntaxCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Structure, SyntaxErrorTest,
    ::testing::Values(SyntaxCase{"EmptyText", "", 1, 1, "found the end of the file"},
                      SyntaxCase{"OnlyAComment", "  // only a comment\n", 2, 1, "found the end of the file"},
                      SyntaxCase{"TrailingCommaInArray", "[1, 2,]", 1, 6, "a comma may not come before ']'"},
                      SyntaxCase{"TrailingCommaInObjectAtTheCommasLine", "{\n  \"a\": 1,\n}", 2, 9,
                                 "before '}'"},
                      SyntaxCase{"TrailingCommaAfterCompactMember", "{\"a\":1,}", 1, 7, "before '}'"},
                      SyntaxCase{"TrailingCommaWithCrLf", "[1,\r\n2,\r\n]", 2, 2, "before ']'"},
                      SyntaxCase{"DoubleComma", "[1,,2]", 1, 4, "expected a value, found ','"},
                      SyntaxCase{"GarbageAfterValue", "[1] 2", 1, 5, "after the value, found 2"},
                      SyntaxCase{"ExtraClosingBrace", "{\"a\":1}}", 1, 8, "found '}'"},
                      SyntaxCase{"UnquotedKey", "{a: 1}", 1, 2, "field name in double quotes, found a"},
                      SyntaxCase{"SingleQuotes", "['a']", 1, 2, "found '''"},
                      SyntaxCase{"MissingColon", "{\"a\" 1}", 1, 6, "expected ':'"},
                      SyntaxCase{"MissingCommaInArray", "[1 2]", 1, 4, "expected ',' or ']'"},
                      SyntaxCase{"MissingCommaInObject", "{\"a\": 1 \"b\": 2}", 1, 9, "expected ',' or '}'"},
                      SyntaxCase{"WrongCloser", "{\n\"a\": [1,\n 2}", 3, 3, "expected ',' or ']'"},
                      SyntaxCase{"UnclosedArrayAtItsStart", "[\n1,\n2", 1, 1, "never closed with ']'"},
                      SyntaxCase{"UnclosedObjectAtItsStart", "\n  {\"a\": 1", 2, 3, "never closed with '}'"},
                      SyntaxCase{"UnclosedObjectAfterComma", "{\"a\": 1,", 1, 1, "never closed with '}'"},
                      SyntaxCase{"BlockComment", "/* c */ 1", 1, 1, "only // line comments"},
                      SyntaxCase{"LoneSlash", "1 / 2", 1, 3, "lone '/'"},
                      SyntaxCase{"MisspeltTrue", "[tru]", 1, 2, "found tru"},
                      SyntaxCase{"CapitalTrue", "True", 1, 1, "found True"},
                      SyntaxCase{"LiteralRunsOn", "nullx", 1, 1, "found nullx"},
                      SyntaxCase{"ControlCharacterOutsideString", "\x01", 1, 1, "found a control character"},
                      SyntaxCase{"NonAsciiOutsideString", "\xC3\xA9", 1, 1, "found '\xC3\xA9'"},
                      SyntaxCase{"InvalidByteOutsideString", "\xFF", 1, 1, "not UTF-8"},
                      SyntaxCase{"ColumnsCountCharacters", "[\"\xC3\xA9\" 2]", 1, 6, "expected ',' or ']'"},
                      SyntaxCase{"TabIsOneColumn", "\t[1 2]", 1, 5, "expected ',' or ']'"},
                      SyntaxCase{"ByteOrderMarkIsSkipped", "\xEF\xBB\xBF[1 2]", 1, 4, "expected ',' or ']'"}),
    CaseName);

// A bad byte sequence is reported at its first byte and a bad surrogate at the backslash of its
// escape, but a bad hex digit at the digit itself: the G of BadHexDigit is the sixth character.
// RawNul passes the length 5 explicitly, because a plain C string would end at the zero byte and
// turn the case into an unterminated string.
INSTANTIATE_TEST_SUITE_P(
    Strings, SyntaxErrorTest,
    ::testing::Values(SyntaxCase{"Unterminated", "\"abc", 1, 1, "never closed with '\"'"},
                      SyntaxCase{"RunsOntoNextLine", "[\"abc\ndef\"]", 1, 6, "next line"},
                      SyntaxCase{"RawTab", "\"a\tb\"", 1, 3, "control character"},
                      SyntaxCase{"RawNul", std::string("\"a\0b\"", 5), 1, 3, "control character"},
                      SyntaxCase{"TruncatedSequence", "\"\xC3\"", 1, 2, "not valid UTF-8"},
                      SyntaxCase{"Overlong", "\"\xC0\xAF\"", 1, 2, "not valid UTF-8"},
                      SyntaxCase{"OverlongThreeBytes", "\"\xE0\x80\xAF\"", 1, 2, "not valid UTF-8"},
                      SyntaxCase{"EncodedSurrogate", "\"\xED\xA0\x80\"", 1, 2, "not valid UTF-8"},
                      SyntaxCase{"PastU10FFFF", "\"\xF4\x90\x80\x80\"", 1, 2, "not valid UTF-8"},
                      SyntaxCase{"StrayContinuation", "\"ok\x80\"", 1, 4, "not valid UTF-8"},
                      SyntaxCase{"InvalidInComment", "// caf\xE9\n1", 1, 7, "not valid UTF-8"},
                      SyntaxCase{"UnknownEscape", "\"\\x\"", 1, 2, "unknown escape \\x"},
                      SyntaxCase{"EscapeAtEnd", "\"\\", 1, 2, "ends inside an escape"},
                      SyntaxCase{"BadHexDigit", "\"\\u12G4\"", 1, 6, "four hex digits"},
                      SyntaxCase{"ShortHexAtEnd", "\"\\u12", 1, 6, "four hex digits"},
                      SyntaxCase{"LoneHighSurrogate", "\"\\ud83d\"", 1, 2, "followed by a low one"},
                      SyntaxCase{"HighSurrogateThenText", "\"\\ud83dx\"", 1, 2, "followed by a low one"},
                      SyntaxCase{"HighSurrogateThenNonSurrogate", "\"\\ud83d\\u0041\"", 1, 2,
                                 "followed by a low one"},
                      SyntaxCase{"TwoHighSurrogates", "\"\\ud83d\\ud83d\"", 1, 2, "followed by a low one"},
                      SyntaxCase{"LoneLowSurrogate", "\"\\ude00\"", 1, 2, "low surrogate"}),
    CaseName);

// A missing digit is reported where it was due, so "1e+" fails at column 4, just past its end. A
// token that is wrong as a whole is reported at its start and quoted in full. The last two cases
// are well formed but exceed what a double can hold, one by exponent and one by sheer digits.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SyntaxErrorTest,
    ::testing::Values(SyntaxCase{"LeadingZero", "07", 1, 1, "may not start with 0"},
                      SyntaxCase{"NegativeLeadingZero", "[-00]", 1, 2, "may not start with 0"},
                      SyntaxCase{"BareMinus", "[-]", 1, 3, "digit after '-'"},
                      SyntaxCase{"PlusSign", "+1", 1, 1, "found +1"},
                      SyntaxCase{"NoIntegerPart", ".5", 1, 1, "found .5"},
                      SyntaxCase{"NoFraction", "1.", 1, 3, "after the decimal point"},
                      SyntaxCase{"NoExponent", "1e", 1, 3, "exponent"},
                      SyntaxCase{"SignedNoExponent", "1e+", 1, 4, "exponent"},
                      SyntaxCase{"NaN", "NaN", 1, 1, "found NaN"},
                      SyntaxCase{"NegativeInfinity", "-Infinity", 1, 2, "digit after '-'"},
                      SyntaxCase{"TwoPoints", "1.2.3", 1, 1, "not a number: 1.2.3"},
                      SyntaxCase{"Hex", "0x10", 1, 1, "not a number: 0x10"},
                      SyntaxCase{"LettersAfterDigits", "[12px]", 1, 2, "not a number: 12px"},
                      SyntaxCase{"TooLarge", "[1e400]", 1, 2, "too large"},
                      SyntaxCase{"TooLargeWithoutExponent", "-" + std::string(400, '9'), 1, 1, "too large"}),
    CaseName);

// The limit is inclusive: 256 open brackets parse, and the 257th is refused at its own column.
TEST(NestingTest, TwoHundredFiftySixLevelsReadAndOneMoreIsRefused) {
    const std::string ok = std::string(256, '[') + std::string(256, ']');
    EXPECT_NO_THROW(Document::Parse(ok, "test.json"));

    const auto e = ParseError(std::string(257, '[') + std::string(257, ']'));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->column(), 257);
    EXPECT_NE(e->message().find("deeper than 256"), std::string::npos) << e->what();
}

// Each repeat opens two levels, so the limit is crossed in the 129th of 200000. Nothing is ever
// closed, so the depth error must come while reading down, before the parser could complain about
// a missing closer.
TEST(NestingTest, HugeDepthIsAnErrorNotAStackOverflow) {
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "{\"a\":[";
    const auto e = ParseError(text);
    ASSERT_TRUE(e);
    EXPECT_NE(e->message().find("deeper than 256"), std::string::npos) << e->what();
}

// The line is that of the second key, where the error is reported; firstLine is quoted in the
// message.
struct DuplicateCase {
    const char* name;
    std::string text;
    int line;
    int firstLine;
    const char* field;
};

class DuplicateKeyTest : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(DuplicateKeyTest, IsReportedAtTheSecondKeyWithItsPath) {
    const DuplicateCase& c = GetParam();
    const auto e = ParseError(c.text);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->line(), c.line) << e->what();
    EXPECT_EQ(e->field(), c.field) << e->what();
    EXPECT_NE(e->message().find("appears twice (first at line " + std::to_string(c.firstLine) + ")"),
              std::string::npos)
        << e->what();
}

std::string ManyKeys(int count, int repeat) {
    std::string s = "{";
    for (int i = 0; i < count; ++i) s += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",\n";
    return s + "\"k" + std::to_string(repeat) + "\": 0}";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DuplicateKeyTest,
    ::testing::Values(
        DuplicateCase{"AtRoot", "{\"a\": 1,\n \"b\": 2,\n \"a\": 3}", 3, 1, "a"},
        DuplicateCase{"Nested", "{\"list\": [{}, {\"w\": 1,\n\n \"w\": 2}]}", 3, 1, "list[1].w"},
        DuplicateCase{"EvenWithSameValue", "{\"x\": null, \"x\": null}", 1, 1, "x"},
        // Past a handful of fields the check switches from a scan to a lookup; both must catch it.
        DuplicateCase{"InALargeObjectEarlyKey", ManyKeys(40, 2), 41, 3, "k2"},
        DuplicateCase{"InALargeObjectLateKey", ManyKeys(40, 39), 41, 40, "k39"}),
    testing::ByName());

TEST(DuplicateKeyTest, KeysThatDifferOnlyByCaseOrEscapeSpellingAreDistinctOrEqualAsDecoded) {
    EXPECT_NO_THROW(Document::Parse(R"({"a": 1, "A": 2})", "test.json"));
    const auto e = ParseError(R"({"a": 1, "\u0061": 2})");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->field(), "a");
}

}  // namespace
}  // namespace engine::data
