/*
 * Checks the reader's errors and its handling of whole texts, from files on disk down to single
 * damaged bytes. Fixed cases pin the wording and position of errors, first built directly and then
 * raised by loading files from a temporary folder. The fuzz tests damage one sample and demand
 * either a document or an error placed inside the text. The last part generates random values,
 * lets nlohmann-json write them in three styles, and walks the parsed result beside the source
 * value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "DataTestUtil.h"
#include "engine/core/Random.h"
#include "support/TempFolder.h"

namespace engine::data {
namespace {

namespace fs = std::filesystem;
using testing::ErrorOf;

TEST(DataErrorTest, FormatsFileLineFieldAndMessage) {
    struct Case {
        DataError error;
        const char* what;
    };
    // A line of 0 and an empty field are left out together with their separators. A syntax error
    // has no field and puts its column in brackets after the message. The checks below pick rows
    // by index, so the order of the table matters.
    const Case cases[] = {
        {DataError("assets/course/islands.json", 12, "islands[1].width", "expected a number from 16 to 200"),
         "assets/course/islands.json:12: islands[1].width: expected a number from 16 to 200"},
        {DataError("a.json", 3, "", "expected an object"), "a.json:3: expected an object"},
        {DataError("a.json", 0, "", "cannot open the file"), "a.json: cannot open the file"},
        {DataError::Syntax("a.json", 4, 9, "expected ':'"), "a.json:4: expected ':' (column 9)"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.error.what(), c.what);
    EXPECT_EQ(cases[3].error.column(), 9);
    EXPECT_EQ(cases[3].error.field(), "");
    EXPECT_EQ(cases[0].error.message(), "expected a number from 16 to 200");
}

class LoadTest : public ::testing::Test {
  protected:
    // Binary mode keeps line breaks and other bytes exactly as given. The stream is a temporary
    // that closes at the end of its statement, so the file is complete before anyone loads it.
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    ::snowbridge::testing::TempFolder folder_{"sb_data"};
    // Initialised from folder_, so it must stay declared after it.
    fs::path dir = folder_.path();
};

TEST_F(LoadTest, ValuesAndErrorsNameTheFile) {
    const fs::path p = Write("racers.json", "{\n  \"numPlayer\": 1\n}\n");
    const Document doc = Document::Load(p);
    EXPECT_EQ(doc.root().Member("numPlayer").file(), p.string());
    // The value 1 is a valid integer but lies below the allowed minimum of 2. The error is raised
    // on reading the value, long after the load, and must still know the file and the line.
    const auto e = ErrorOf([&] { doc.root().Member("numPlayer").AsInt(2, 16); });
    ASSERT_TRUE(e);
    EXPECT_EQ(std::string(e->what()),
              p.string() + ":2: numPlayer: expected an integer from 2 to 16, found 1");
}

TEST_F(LoadTest, SyntaxErrorsNameTheFile) {
    const fs::path p = Write("bad.json", "{\n  \"length\": 64,,\n}");
    const auto e = ErrorOf([&] { Document::Load(p); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->file(), p.string());
    EXPECT_EQ(e->line(), 2);
}

TEST_F(LoadTest, AMissingFileOrAFolderIsAnErrorNamingIt) {
    // The second path exists but is a folder, so opening it as a document has to fail as well.
    for (const fs::path& p : {dir / "nothing.json", dir}) {
        const auto e = ErrorOf([&] { Document::Load(p); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->file(), p.string());
        // No line of text was reached, which the error expresses as 0.
        EXPECT_EQ(e->line(), 0);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(std::string(e->what()).rfind(p.string() + ": cannot", 0), 0u) << e->what();
    }
}

TEST_F(LoadTest, ReadsBinaryExactly) {
    // A carriage return stands raw inside the string, followed by a backslash and an n that form
    // an ordinary escape. The raw one has to be reported, not dropped on the way in.
    const std::string text = std::string("\xEF\xBB\xBF") + "[\"a\r\\nb\",\r\n 2]";
    const auto e = ErrorOf([&] { Document::Load(Write("crlf.json", text)); });
    ASSERT_TRUE(e);
    EXPECT_NE(e->message().find("control character"), std::string::npos);
    const Document ok = Document::Load(Write("ok.json", "\xEF\xBB\xBF[\"a\",\r\n 2]"));
    EXPECT_EQ(ok.root().At(1).line(), 2);
}

// A designer's file with a bit of everything the reader handles.
const char* const kSample = R"(// Course tuning.
{
  "islands": [
    {"name": "Start \u00e9\ud83d\ude00", "width": 20.5, "points": [[0, 1], [-2.5e1, 3]]},
    {"name": "雪", "booster": null, "ok": true, "off": false}
  ],
  "escapes": "\"\\\/\b\f\n\r\t",
  "layouts": {"level0": ["Island", "Normal"], "deep": [[[{}]]]}, // end
  "n": -0.125E+2
}
)";

// Counts the line after a final line break too, since an error at the very end of the text may be
// reported there. An empty text has one line.
int LinesIn(std::string_view text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Reading any text ends in a document or a DataError inside the text, never in anything else. True
// when the text was a document.
bool ParsesOrFailsCleanly(const std::string& text) {
    // An exception of another type is not caught here and fails the calling test.
    try {
        Document::Parse(text, "fuzz.json");
        return true;
    } catch (const DataError& e) {
        EXPECT_GE(e.line(), 1) << e.what();
        EXPECT_LE(e.line(), LinesIn(text)) << e.what();
        // An error that names no field has to be found by its column, which counts from 1.
        if (e.field().empty()) {
            EXPECT_GE(e.column(), 1) << e.what();
        }
        return false;
    }
}

TEST(FuzzTest, EveryPrefixOfAValidDocumentParsesOrFailsCleanly) {
    // The sample holds a raw multi-byte character, so some of the prefixes end in the middle of
    // it. The empty prefix is tried too and must fail.
    const std::string text = kSample;
    ASSERT_TRUE(ParsesOrFailsCleanly(text));
    // The only shorter text that is still whole is the one without the final line break.
    for (std::size_t n = 0; n < text.size(); ++n)
        EXPECT_EQ(ParsesOrFailsCleanly(text.substr(0, n)), n == text.size() - 1) << "first " << n << " bytes";
}

TEST(FuzzTest, EverySingleByteChangeParsesOrFailsCleanly) {
    const std::string text = kSample;
    const char replacements[] = {'"', '\\', '{', '}',  '[',    ']',    ',',    ':',    '/',    '\n',  '0',
                                 'e', '-',  ' ', '\0', '\x7f', '\x80', '\xC3', '\xED', '\xF4', '\xFF'};
    // The result is ignored, because some changes leave a valid document, such as a new letter
    // inside a string. What counts are the checks on the error's position inside the helper.
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (char r : replacements) {
            std::string changed = text;
            changed[i] = r;
            ParsesOrFailsCleanly(changed);
        }
        std::string cut = text;
        // Removing a byte also joins its neighbours, which replacing it can't do.
        cut.erase(i, 1);
        ParsesOrFailsCleanly(cut);
    }
}

// Random documents written by nlohmann-json must read back the same, member order included.
class CrossCheck {
  public:
    explicit CrossCheck(std::uint64_t seed) : rng_(seed) {}

    nlohmann::ordered_json Make(int depth) {
        // The upper bound of Range is exclusive for integers, as the index into kPicks below
        // relies on. At depth 0 this gives 0 to 5, none of them a container, so the recursion
        // ends.
        const int kind = rng_.Range(0, depth > 0 ? 8 : 6);
        switch (kind) {
            case 0:
                return nullptr;
            case 1:
                return rng_.Range(0, 2) == 1;
            case 2:
                return rng_.Range(-100000, 100000);
            case 3:
                // The result stays far inside the range of a double, so it is finite and JSON can
                // express it.
                return static_cast<double>(rng_.Range(-1e6f, 1e6f)) * std::pow(10.0, rng_.Range(-30, 30));
            case 4:
            case 5:
                return Text();
            case 6: {
                auto a = nlohmann::ordered_json::array();
                for (int i = rng_.Range(0, 5); i > 0; --i) a.push_back(Make(depth - 1));
                return a;
            }
            default: {
                auto o = nlohmann::ordered_json::object();
                // A key drawn twice overwrites the earlier member, so the object never holds
                // duplicates but may have fewer members than were drawn.
                for (int i = rng_.Range(0, 5); i > 0; --i) o[Text()] = Make(depth - 1);
                return o;
            }
        }
    }

    // Walks both trees in step, with j as the expected side. A failed ASSERT leaves just the
    // current call, so the callers go on with their remaining items.
    static void ExpectSame(const nlohmann::ordered_json& j, const Value& v) {
        SCOPED_TRACE(v.path());
        switch (j.type()) {
            case nlohmann::json::value_t::null:
                EXPECT_TRUE(v.IsNull());
                break;
            case nlohmann::json::value_t::boolean:
                EXPECT_EQ(v.AsBool(), j.get<bool>());
                break;
            case nlohmann::json::value_t::number_integer:
            case nlohmann::json::value_t::number_unsigned:
                EXPECT_EQ(v.AsInt(), j.get<int>());
                break;
            case nlohmann::json::value_t::number_float:
                // Exact equality is fair here, because dump() writes enough digits to restore the
                // same double.
                EXPECT_EQ(v.AsDouble(), j.get<double>());
                break;
            case nlohmann::json::value_t::string:
                EXPECT_EQ(v.AsString(), j.get<std::string>());
                break;
            case nlohmann::json::value_t::array: {
                ASSERT_EQ(v.Size(), j.size());
                for (std::size_t i = 0; i < j.size(); ++i) ExpectSame(j[i], v.At(i));
                break;
            }
            case nlohmann::json::value_t::object: {
                ASSERT_EQ(v.Size(), j.size());
                std::size_t i = 0;
                for (const auto& [key, item] : j.items()) {
                    // Compares by position instead of looking the key up, which is what checks the
                    // member order.
                    EXPECT_EQ(v.AsObject()[i].key, key);
                    ExpectSame(item, v.AsObject()[i].value);
                    ++i;
                }
                break;
            }
            default:
                ADD_FAILURE() << "unexpected kind";
        }
    }

  private:
    std::string Text() {
        std::string s;
        for (int i = rng_.Range(0, 8); i > 0; --i) {
            // No pick is a surrogate, so the result is always valid UTF-8; dump() throws on
            // anything else.
            static const unsigned kPicks[] = {'a',    'Z',    ' ',     '"',     '\\',    '/',   '\n',
                                              '\t',   0x01,   0x1F,    0x7F,    0xE9,    0x7FF, 0x800,
                                              0x96EA, 0xFFFD, 0x10000, 0x1F600, 0x10FFFF};
            const unsigned cp = kPicks[rng_.Range(0, static_cast<int>(std::size(kPicks)))];
            if (cp < 0x80) {
                s += static_cast<char>(cp);
            } else if (cp < 0x800) {
                // Two bytes carry 5 and 6 bits: 0xE9 becomes 0xC3 0xA9.
                s += static_cast<char>(0xC0 | (cp >> 6));
                s += static_cast<char>(0x80 | (cp & 0x3F));
            } else if (cp < 0x10000) {
                // Three bytes carry 4, 6 and 6 bits: 0x96EA becomes 0xE9 0x9B 0xAA.
                s += static_cast<char>(0xE0 | (cp >> 12));
                s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                s += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                // Four bytes carry 3, 6, 6 and 6 bits: 0x1F600 becomes 0xF0 0x9F 0x98 0x80.
                s += static_cast<char>(0xF0 | (cp >> 18));
                s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                s += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        return s;
    }

    RandomGenerator rng_;
};

TEST(CrossCheckTest, RandomDocumentsFromNlohmannReadBackTheSame) {
    // The fixed seed gives the same documents on each run, so a failure can be repeated.
    CrossCheck check(7);
    for (int round = 0; round < 200; ++round) {
        const nlohmann::ordered_json j = check.Make(4);
        // Compact, indented, and with every non-ASCII character as a \u escape (surrogate pairs included).
        for (const std::string& text : {j.dump(), j.dump(2), j.dump(-1, ' ', true)}) {
            SCOPED_TRACE(text);
            const Document doc = Document::Parse(text, "x.json");
            CrossCheck::ExpectSame(j, doc.root());
            // One wrong value tends to bring many more, so the test stops at the first text that
            // fails and its trace stays readable.
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace engine::data
