/*
 * Checks what typed reads of a parsed document return and, above all, the exact error they raise
 * when a value does not fit. The tables of failing reads run against one shared text, where line
 * numbers identify the values; each entry is a small function that gets the root and walks to the
 * value at fault. ErrorOf runs such a call and hands back its error, or an empty result if nothing
 * was raised. Further tests parse their own short texts for number ranges, name lists, unknown
 * keys and the quoting of long strings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DataTestUtil.h"

namespace engine::data {
namespace {

using testing::ErrorOf;

// Each field sits on its own line, so a wrong line in an error points at a wrong value.
const char* const kTuning = R"({
  "name": "  ",
  "width": "abc",
  "count": 1.5,
  "big": 3000000000,
  "flag": 1,
  "list": [1, "two", [3, {"deep": null}]],
  "kind": "Magma",
  "nested": {
    "x": true
  },
  "huge": 1e300
})";

// One failing read and its full expected report. The field is the path from the root, such as
// list[2][1].deep, and is empty for the root itself. The line refers to the shared text, so adding
// or moving a line there shifts these numbers.
struct AccessCase {
    const char* name;
    std::function<void(const Value&)> access;
    int line;
    const char* field;
    const char* message;
};

class AccessorErrorTest : public ::testing::TestWithParam<AccessCase> {
  protected:
    // GoogleTest builds a new fixture for each test, so the text is parsed afresh for each case.
    Document doc = Document::Parse(kTuning, "assets/tuning.json");
};

// Unlike the syntax tests, this compares the message as a whole, so a change of wording has to be
// made in the tables too. Errors from reads carry column 0, and what() then shows no column.
TEST_P(AccessorErrorTest, NamesTheValuesOwnLineAndPath) {
    const AccessCase& c = GetParam();
    const auto e = ErrorOf([&] { c.access(doc.root()); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->file(), "assets/tuning.json");
    EXPECT_EQ(e->line(), c.line) << e->what();
    EXPECT_EQ(e->field(), c.field) << e->what();
    EXPECT_EQ(e->message(), c.message) << e->what();
    EXPECT_EQ(e->column(), 0);
    // The root has an empty path, and then its separator is dropped as well, giving "file:line:
    // message" with no stray colon.
    const std::string field = *c.field ? std::string(c.field) + ": " : "";
    EXPECT_EQ(std::string(e->what()),
              "assets/tuning.json:" + std::to_string(c.line) + ": " + field + c.message);
}

// The expected part of each message follows the call: with bounds it names the range, without them
// just the kind. Scalars are quoted in the found part, arrays and objects only named. Asking an
// array for a member blames the array, so the path ends at list and not at list.x. The value 1e300
// fits a double but not a float, and 3000000000 is whole but above the int limit 2147483647; both
// must fail rather than be clipped.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AccessorErrorTest,
    ::testing::Values(
        AccessCase{"FloatRangeOnString", [](const Value& r) { r.Member("width").AsFloat(16.f, 200.f); }, 3,
                   "width", "expected a number from 16 to 200, found \"abc\""},
        AccessCase{"FloatOnString", [](const Value& r) { r.Member("width").AsFloat(); }, 3, "width",
                   "expected a number, found \"abc\""},
        AccessCase{"FloatTooLargeForFloat", [](const Value& r) { r.Member("huge").AsFloat(); }, 12, "huge",
                   "expected a number that fits a float, found 1e300"},
        AccessCase{"IntOnFraction", [](const Value& r) { r.Member("count").AsInt(); }, 4, "count",
                   "expected an integer, found 1.5"},
        AccessCase{"IntRangeOnFraction", [](const Value& r) { r.Member("count").AsInt(0, 5); }, 4, "count",
                   "expected an integer from 0 to 5, found 1.5"},
        AccessCase{"IntPastInt", [](const Value& r) { r.Member("big").AsInt(); }, 5, "big",
                   "expected an integer, found 3000000000"},
        AccessCase{"BoolOnNumber", [](const Value& r) { r.Member("flag").AsBool(); }, 6, "flag",
                   "expected true or false, found 1"},
        AccessCase{"StringOnNumber", [](const Value& r) { r.Member("flag").AsString(); }, 6, "flag",
                   "expected a string, found 1"},
        AccessCase{"NonEmptyOnBlank", [](const Value& r) { r.Member("name").AsNonEmptyString(); }, 2, "name",
                   "expected a non-empty string, found \"  \""},
        AccessCase{"EnumOnUnknownName",
                   [](const Value& r) {
                       r.Member("kind").AsEnum({"Normal", "Ice"});
                   },
                   8, "kind", "expected one of \"Normal\", \"Ice\", found \"Magma\""},
        AccessCase{"EnumOnNonString", [](const Value& r) { r.Member("flag").AsEnum({"Normal"}); }, 6, "flag",
                   "expected one of \"Normal\", found 1"},
        AccessCase{"ArrayOnObject", [](const Value& r) { r.Member("nested").AsArray(); }, 9, "nested",
                   "expected an array, found an object"},
        AccessCase{"ObjectOnArray", [](const Value& r) { r.Member("list").AsObject(); }, 7, "list",
                   "expected an object, found an array"},
        AccessCase{"MemberOfArray", [](const Value& r) { r.Member("list").Member("x"); }, 7, "list",
                   "expected an object, found an array"},
        AccessCase{"FindOnScalar", [](const Value& r) { r.Member("flag").Find("x"); }, 6, "flag",
                   "expected an object, found 1"},
        AccessCase{"SizeOfScalar", [](const Value& r) { r.Member("nested").Member("x").Size(); }, 10,
                   "nested.x", "expected an array or an object, found true"},
        AccessCase{"AtOfObject", [](const Value& r) { r.Member("nested").At(0); }, 9, "nested",
                   "expected an array, found an object"},
        AccessCase{"RootOfWrongKind", [](const Value& r) { r.AsArray(); }, 1, "",
                   "expected an array, found an object"}),
    testing::ByName());

INSTANTIATE_TEST_SUITE_P(
    Structure, AccessorErrorTest,
    ::testing::Values(
        AccessCase{"ItemInArray", [](const Value& r) { r.Member("list").At(1).AsInt(); }, 7, "list[1]",
                   "expected an integer, found \"two\""},
        AccessCase{"DeepInNestedArrays",
                   [](const Value& r) { r.Member("list").At(2).At(1).Member("deep").AsFloat(); }, 7,
                   "list[2][1].deep", "expected a number, found null"},
        AccessCase{"ItemPastTheEnd", [](const Value& r) { r.Member("list").At(3); }, 7, "list",
                   "expected at least 4 items, found 3"},
        AccessCase{"MissingAtRoot", [](const Value& r) { r.Member("speed"); }, 1, "speed", "missing field"},
        AccessCase{"MissingInNested", [](const Value& r) { r.Member("nested").Member("y"); }, 9, "nested.y",
                   "missing field"},
        AccessCase{"MissingInArrayItem", [](const Value& r) { r.Member("list").At(2).At(1).Member("z"); }, 7,
                   "list[2][1].z", "missing field"},
        AccessCase{
            "UnknownAtRoot",
            [](const Value& r) {
                r.RejectUnknown({"name", "width", "count", "big", "list", "kind", "nested", "huge"});
            },
            6, "flag",
            "unknown field (known fields: \"name\", \"width\", \"count\", \"big\", \"list\", \"kind\", "
            "\"nested\", \"huge\")"},
        AccessCase{"UnknownInNested", [](const Value& r) { r.Member("nested").RejectUnknown({"y"}); }, 10,
                   "nested.x", "unknown field (known fields: \"y\")"},
        AccessCase{"UnknownWhenNoneAllowed", [](const Value& r) { r.Member("nested").RejectUnknown({}); }, 10,
                   "nested.x", "unknown field (known fields: (none))"},
        AccessCase{"OwnCheck", [](const Value& r) { throw r.Member("list").At(2).Error("needs 5 points"); },
                   7, "list[2]", "needs 5 points"}),
    testing::ByName());

// Key and value sit on different lines here, 2 and 3, which the shared text cannot show. The
// misspelt key is what needs correcting, so its line is the one reported, while line() of the
// value still gives 3.
TEST(AccessorTest, UnknownFieldIsReportedAtItsKeyNotItsValue) {
    const Document doc = Document::Parse("{\n  \"boster\":\n    [1, 2]\n}", "a.json");
    const auto e = ErrorOf([&] { doc.root().RejectUnknown({"booster"}); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->line(), 2);
    EXPECT_EQ(e->field(), "boster");
    EXPECT_EQ(doc.root().Member("boster").line(), 3);
}

// The known list may be in another order than the keys and may name fields that are absent; c is
// not in the text and raises nothing.
TEST(AccessorTest, RejectUnknownPassesWhenEveryKeyIsKnownAndAcceptsAVector) {
    const Document doc = Document::Parse(R"({"a": 1, "b": 2})", "a.json");
    EXPECT_NO_THROW(doc.root().RejectUnknown({"b", "a", "c"}));
    const std::vector<std::string> known{"a"};
    const auto e = ErrorOf([&] { doc.root().RejectUnknown(known); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->field(), "b");
}

// The result is the position in the list passed in, not in the document: "Lava" is item 2 of the
// text but gives 0 with names. Reordering such a list therefore changes the numbers its callers
// get.
TEST(AccessorTest, EnumGivesTheIndexFromEitherKindOfList) {
    const Document doc = Document::Parse(R"(["Normal", "Ice", "Lava"])", "a.json");
    const std::vector<std::string> names{"Lava", "Normal", "Ice"};
    EXPECT_EQ(doc.root().At(1).AsEnum({"Normal", "Ice", "Lava"}), 1);
    EXPECT_EQ(doc.root().At(2).AsEnum(names), 0);
    EXPECT_EQ(doc.root().At(0).AsEnum(names), 1);
    // Names are matched exactly: a designer's "ice" is a typo, not a synonym.
    EXPECT_TRUE(ErrorOf([] { Document::Parse(R"("ice")", "a.json").root().AsEnum({"Ice"}); }));
}

// Shared by the int and float range tests. For a refused case the text is also the expected end of
// the message, so numbers have to be echoed as they were written.
struct RangeCase {
    const char* text;
    bool accepted;
};

class IntRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(IntRangeTest, IncludesBothEnds) {
    const Document doc = Document::Parse(GetParam().text, "r.json");
    if (GetParam().accepted) {
        EXPECT_NO_THROW(doc.root().AsInt(2, 16));
    } else {
        const auto e = ErrorOf([&] { doc.root().AsInt(2, 16); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->message(), std::string("expected an integer from 2 to 16, found ") + GetParam().text);
    }
}

// What counts is the value, not the spelling: 2.0 and 1.6e1 pass as 2 and 16. The number 2.5 lies
// between the bounds but is not whole, and 1e20 is whole but far beyond int; both get the ordinary
// range message.
INSTANTIATE_TEST_SUITE_P(Ends, IntRangeTest,
                         ::testing::Values(RangeCase{"2", true}, RangeCase{"16", true}, RangeCase{"1", false},
                                           RangeCase{"17", false}, RangeCase{"2.0", true},
                                           RangeCase{"1.6e1", true}, RangeCase{"2.5", false},
                                           RangeCase{"-2", false}, RangeCase{"1e20", false}));

class FloatRangeTest : public ::testing::TestWithParam<RangeCase> {};

// The bounds are floats, yet the message must show them as -0.7 and 0.7, not with the long tail
// they have when widened to double. Near 0.7 neighbouring floats are about 0.00000006 apart, so
// 0.70001 stays above the bound even after rounding.
TEST_P(FloatRangeTest, IncludesBothEndsAfterRoundingToFloat) {
    const Document doc = Document::Parse(GetParam().text, "r.json");
    if (GetParam().accepted) {
        EXPECT_NO_THROW(doc.root().AsFloat(-0.7f, 0.7f));
    } else {
        const auto e = ErrorOf([&] { doc.root().AsFloat(-0.7f, 0.7f); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->message(), std::string("expected a number from -0.7 to 0.7, found ") + GetParam().text);
    }
}

// 0.7 as a double lies above 0.7f, so a check in doubles would refuse the very number the bound names.
INSTANTIATE_TEST_SUITE_P(Ends, FloatRangeTest,
                         ::testing::Values(RangeCase{"0.7", true}, RangeCase{"-0.7", true},
                                           RangeCase{"0", true}, RangeCase{"7e-1", true},
                                           RangeCase{"0.70001", false}, RangeCase{"-0.7001", false},
                                           RangeCase{"1e300", false}));

TEST(AccessorTest, IntsAcceptWholeNumbersInAnySpellingUpToIntLimits) {
    struct Case {
        const char* text;
        int value;
    };
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    // Both limits must be accepted; the checks after the loop go one past each.
    for (const Case& c :
         {Case{"3", 3}, Case{"3.0", 3}, Case{"3e0", 3}, Case{"-0", 0}, Case{"2147483647", 2147483647},
          Case{"-2147483648", -2147483647 - 1}, Case{"1.5e1", 15}}) {
        EXPECT_EQ(Document::Parse(c.text, "i.json").root().AsInt(), c.value) << c.text;
    }
    EXPECT_TRUE(ErrorOf([] { Document::Parse("2147483648", "i.json").root().AsInt(); }));
    EXPECT_TRUE(ErrorOf([] { Document::Parse("-2147483649", "i.json").root().AsInt(); }));
}

// The quoted part keeps 39 letters and the first accented one, 40 characters in 41 bytes. Cutting
// after 40 bytes would leave half of that letter and make the message invalid UTF-8.
TEST(AccessorTest, LongStringsAreCutInMessagesWithoutSplittingACharacter) {
    const std::string long_text = "\"" + std::string(39, 'a') + "\xC3\xA9\xC3\xA9tail\\n\"";
    const auto e = ErrorOf([&] { Document::Parse(long_text, "s.json").root().AsInt(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->message(), "expected an integer, found \"" + std::string(39, 'a') + "\xC3\xA9...\"");
    // A short string is shown whole, with its quotes and line break escaped again so that the
    // message stays on one line.
    const auto q = ErrorOf([] { Document::Parse(R"("say \"hi\"\n")", "s.json").root().AsInt(); });
    ASSERT_TRUE(q);
    EXPECT_EQ(q->message(), R"(expected an integer, found "say \"hi\"\n")");
}

}  // namespace
}  // namespace engine::data
