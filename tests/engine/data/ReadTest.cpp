/*
 * Checks what a parsed document gives back: values of each kind, the lines they stand on, the
 * paths that name them, and the decoding of strings, numbers and comments. Most tests parse a
 * short literal and read it through the root value. Paths, strings and numbers are driven by
 * tables whose rows become separate test cases, so a new case needs just a new row. Line numbers
 * are compared with the layout of the literals, so adding or removing a line inside one shifts the
 * expected values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DataTestUtil.h"

namespace engine::data {
namespace {

using Kind = Value::Kind;

TEST(ReadTest, EveryKindReadsBackWithItsLineAndPath) {
    const Document doc = Document::Parse(R"({
  "zeta": null,
  "alpha": true,
  "mid": false,
  "speed": -12.5e-1,
  "name": "Snowy",
  "empty": [],
  "none": {},
  "grid": [
    [1, 2],
    [3,
     4]
  ]
})",
                                         "assets/all.json");
    const Value& root = doc.root();
    ASSERT_EQ(root.kind(), Kind::Object);
    EXPECT_EQ(root.line(), 1);
    EXPECT_EQ(root.path(), "");
    EXPECT_EQ(root.file(), "assets/all.json");
    EXPECT_EQ(doc.file(), "assets/all.json");

    // Members keep the order of the file, not a sorted one.
    std::vector<std::string> keys;
    std::vector<int> lines;
    // Collects keys and lines by iterating, so the comparison below covers order as well as
    // content.
    for (const Value::Field& f : root.AsObject()) {
        keys.push_back(f.key);
        lines.push_back(f.line);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"zeta", "alpha", "mid", "speed", "name", "empty", "none", "grid"}));
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(root.Size(), 8u);

    EXPECT_TRUE(root.Member("zeta").IsNull());
    EXPECT_TRUE(root.Member("alpha").AsBool());
    EXPECT_FALSE(root.Member("mid").AsBool());
    EXPECT_FLOAT_EQ(root.Member("speed").AsFloat(), -1.25f);
    EXPECT_DOUBLE_EQ(root.Member("speed").AsDouble(), -1.25);
    EXPECT_EQ(root.Member("name").AsString(), "Snowy");
    EXPECT_EQ(root.Member("name").AsNonEmptyString(), "Snowy");
    EXPECT_TRUE(root.Member("empty").AsArray().empty());
    EXPECT_EQ(root.Member("none").Size(), 0u);

    const Value& grid = root.Member("grid");
    // A container's line is the one where its bracket opens, not where it closes.
    EXPECT_EQ(grid.line(), 9);
    ASSERT_EQ(grid.Size(), 2u);
    EXPECT_EQ(grid.At(1).line(), 11);
    EXPECT_EQ(grid.At(1).At(1).line(), 12);
    EXPECT_EQ(grid.At(1).At(1).path(), "grid[1][1]");
    int sum = 0;
    for (const Value& row : grid.AsArray())
        for (const Value& cell : row.AsArray()) sum += cell.AsInt();
    // The four cells are 1, 2, 3 and 4, so a skipped or repeated one would change the sum.
    EXPECT_EQ(sum, 10);

    // A key must match whole and in the same case: a different capital, a shorter form and a
    // longer form all miss.
    EXPECT_TRUE(root.Has("grid"));
    EXPECT_FALSE(root.Has("Grid"));
    EXPECT_FALSE(root.Has("gri"));
    EXPECT_FALSE(root.Has("grids"));
    // Find answers a missing key with null, so its result has to be tested before use.
    EXPECT_EQ(root.Find("missing"), nullptr);
    ASSERT_NE(root.Find("name"), nullptr);
    EXPECT_EQ(root.Find("name")->path(), "name");
}

TEST(ReadTest, ScalarDocumentsAreAllowed) {
    // The root may be any kind of value, not just an object or array, and space around it is
    // ignored.
    EXPECT_EQ(Document::Parse("  42 ", "s.json").root().AsInt(), 42);
    EXPECT_EQ(Document::Parse("\"x\"", "s.json").root().AsString(), "x");
    EXPECT_TRUE(Document::Parse("null", "s.json").root().IsNull());
}

struct PathCase {
    // Becomes part of the test's name, so it must be unique in its table and hold just letters,
    // digits and underscores.
    const char* name;
    const char* text;
    // Goes from the root to the value whose path is checked. The lambdas spell out their reference
    // return type, because a deduced one would return a copy and leave this function with a
    // reference to a temporary.
    std::function<const Value&(const Value&)> walk;
    const char* path;
};

class PathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathTest, NamesTheRouteFromTheRoot) {
    const Document doc = Document::Parse(GetParam().text, "p.json");
    EXPECT_EQ(GetParam().walk(doc.root()).path(), GetParam().path);
}

// A plain key is joined with a dot and an index stands in brackets. A key that is empty or holds a
// space, dot or quote is written quoted in brackets, so a key "a.b" can't be mistaken for b inside
// a. Dashes, digits and non-ASCII letters count as plain.
INSTANTIATE_TEST_SUITE_P(
    Routes, PathTest,
    ::testing::Values(
        PathCase{"ObjectThenArray", R"({"layouts": {"level0": [0, 1, 2, {"a": 1}]}})",
                 [](const Value& r) -> const Value& { return r.Member("layouts").Member("level0").At(3); },
                 "layouts.level0[3]"},
        PathCase{"IntoAnArrayItem", R"({"layouts": {"level0": [0, 1, 2, {"a": 1}]}})",
                 [](const Value& r) -> const Value& {
                     // A plain key after an index gets its dot again, giving [3].a.
                     return r.Member("layouts").Member("level0").At(3).Member("a");
                 },
                 "layouts.level0[3].a"},
        PathCase{"ArraysOfArrays", "[[1, [2]]]",
                 [](const Value& r) -> const Value& { return r.At(0).At(1).At(0); }, "[0][1][0]"},
        PathCase{"KeyWithSpace", R"({"two words": {"a.b": 1}})",
                 [](const Value& r) -> const Value& { return r.Member("two words"); }, "[\"two words\"]"},
        PathCase{"KeyWithDotBelowQuotedKey", R"({"two words": {"a.b": 1}})",
                 [](const Value& r) -> const Value& { return r.Member("two words").Member("a.b"); },
                 "[\"two words\"][\"a.b\"]"},
        PathCase{"EmptyKey", R"({"": {"x": 1}})",
                 [](const Value& r) -> const Value& { return r.Member("").Member("x"); }, "[\"\"].x"},
        PathCase{"KeyWithQuote", R"({"say \"hi\"": 1})",
                 [](const Value& r) -> const Value& { return r.Member("say \"hi\""); },
                 "[\"say \\\"hi\\\"\"]"},
        PathCase{"PlainKeysMayHoldDashesDigitsAndUnicode", R"({"lane-2": {"雪": 1}})",
                 [](const Value& r) -> const Value& { return r.Member("lane-2").Member("雪"); }, "lane-2.雪"},
        PathCase{"ThroughIteration", R"({"a": [{"b": 1}]})",
                 [](const Value& r) -> const Value& {
                     // Gets there without Member or At, so the path can't depend on those calls
                     // having been made.
                     return r.AsObject()[0].value.AsArray()[0].AsObject()[0].value;
                 },
                 "a[0].b"}),
    testing::ByName());

// Holds std::string, not a plain pointer, because one expected text contains a zero byte that
// would end a C string early.
struct TextCase {
    const char* name;
    std::string json;
    std::string expected;
};

class StringTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(StringTest, DecodesToUtf8) {
    EXPECT_EQ(Document::Parse(GetParam().json, "u.json").root().AsString(), GetParam().expected);
}

// A surrogate pair joins into one code point: d83d and de00 give 0x10000 + (0x3d << 10) + 0x200 =
// 0x1f600, which takes four bytes. The codes d7ff and e000 lie just outside the surrogate range
// and stand alone with three bytes each. In MixedRuns the expected literal is split before "ef",
// since these letters are hex digits and would otherwise be read as part of the escape before
// them.
INSTANTIATE_TEST_SUITE_P(Escapes, StringTest,
                         ::testing::Values(TextCase{"Ascii", R"("\u0041")", "A"},
                                           TextCase{"TwoBytes", R"("\u00e9")", "\xC3\xA9"},
                                           TextCase{"UpperHex", R"("\u00C9")", "\xC3\x89"},
                                           TextCase{"ThreeBytes", R"("\u20AC")", "\xE2\x82\xAC"},
                                           TextCase{"LastBeforeSurrogates", R"("\ud7ff")", "\xED\x9F\xBF"},
                                           TextCase{"FirstAfterSurrogates", R"("\ue000")", "\xEE\x80\x80"},
                                           TextCase{"SurrogatePair", R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
                                           TextCase{"HighestPair", R"("\uDBFF\uDFFF")", "\xF4\x8F\xBF\xBF"},
                                           TextCase{"LowestPair", R"("\uD800\uDC00")", "\xF0\x90\x80\x80"},
                                           TextCase{"Nul", R"("a\u0000b")", std::string("a\0b", 3)},
                                           TextCase{"Simple", R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
                                           TextCase{"RawUtf8", "\"\xE9\x9B\xAA \xF0\x9F\x98\x80 \xC3\xBC\"",
                                                    "\xE9\x9B\xAA \xF0\x9F\x98\x80 \xC3\xBC"},
                                           TextCase{"MixedRuns", R"("ab\ncd\u00e9ef")",
                                                    "ab\ncd\xC3\xA9"
                                                    "ef"},
                                           TextCase{"Empty", R"("")", ""}),
                         testing::ByName());

struct NumberCase {
    // Serves both as the whole document and as the description expected back, so forms such as 1E3
    // and 2e+2 must survive as written.
    const char* text;
    double value;
};

class NumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTest, ReadsTheValueAndKeepsTheSpelling) {
    const Value& v = Document::Parse(GetParam().text, "n.json").root();
    EXPECT_EQ(v.AsDouble(), GetParam().value) << GetParam().text;
    EXPECT_EQ(v.Describe(), GetParam().text);
}

// The rows reach from the largest finite double down to the smallest one above 0. Beyond that
// lower end a number is accepted and becomes 0, whether it is small through its exponent or
// through a long run of zeros.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberTest,
    ::testing::Values(NumberCase{"0", 0.0}, NumberCase{"-0", -0.0}, NumberCase{"1.5", 1.5},
                      NumberCase{"-12.25e2", -1225.0}, NumberCase{"1E3", 1000.0}, NumberCase{"2e+2", 200.0},
                      NumberCase{"0.1", 0.1}, NumberCase{"123456789012", 123456789012.0},
                      NumberCase{"1.7976931348623157e308", 1.7976931348623157e308},
                      NumberCase{"4.9e-324", 4.9e-324},
                      // Too close to 0 for a double: rounds to 0 like any other rounding.
                      NumberCase{"1e-400", 0.0}, NumberCase{"-1e-400", -0.0},
                      NumberCase{"0.0000000000000000000000000000000000000000000000000000000"
                                 "00000000000000000000000000000000000000000000000000000000"
                                 "00000000000000000000000000000000000000000000000000000000"
                                 "00000000000000000000000000000000000000000000000000000000"
                                 "00000000000000000000000000000000000000000000000000000000"
                                 "00000000000000000000000000000000000000000000000000000000"
                                 "1",
                                 0.0}));

TEST(CommentTest, LineCommentsMayStandWhereverSpaceMay) {
    const Document doc = Document::Parse(R"(// Tuning for the first course.
{ // the root
  "a": [1, // first
        2 // second
       ], // after the array
  // a line of its own
  "url": "http://example//not-a-comment", "b": 3
}
// trailing comment without a newline)",
                                         "c.json");
    const Value& root = doc.root();
    EXPECT_EQ(root.line(), 2);
    EXPECT_EQ(root.Member("a").Size(), 2u);
    EXPECT_EQ(root.Member("a").At(1).line(), 4);
    EXPECT_EQ(root.Member("url").AsString(), "http://example//not-a-comment");
    EXPECT_EQ(root.Member("url").line(), 7);
    EXPECT_EQ(root.Member("b").AsInt(), 3);
}

TEST(CommentTest, CommentsMayHoldAnyUtf8AndEndAtCrLf) {
    const Document doc = Document::Parse("// \xE9\x9B\xAA \xF0\x9F\x98\x80\r\n[1,\r\n// x\r\n2]", "c.json");
    EXPECT_EQ(doc.root().At(1).line(), 4);
    // An empty comment may follow a number directly, without space, and end the text.
    EXPECT_EQ(Document::Parse("1//", "c.json").root().AsInt(), 1);
}

}  // namespace
}  // namespace engine::data
