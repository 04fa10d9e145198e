// The language table's format: what loads, what the loader refuses, and the text conversions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/DataError.h"
#include "i18n/LanguageTable.h"
#include "i18n/TextConversion.h"

namespace snowbridge {
namespace {

// What a lookup gives: the text, or "-" when the language has none for the key.
std::string Lookup(const LanguageTable& table, const std::string& code, const std::string& key) {
    // A language without a column gives "no column", so it cannot be mistaken for a language that
    // merely lacks the key. An empty text comes back as it is, which keeps it apart from a missing
    // one.
    const LanguageTexts* texts = table.Find(code);
    if (!texts) return "no column";
    const auto it = texts->find(key);
    return it == texts->end() ? "-" : it->second;
}

struct Expect {
    std::string code, key, text;
};

struct FormatCase {
    const char* name;
    std::string table;
    std::vector<std::string> codes;
    std::vector<Expect> expects;
};

TEST(LanguageTableTest, WhatTheFormatAllowsLoads) {
    // Some rows need a closer look. In the first-text case "play;Play" has no French field, so
    // French takes "Jouer" from the next line and "Courir" comes too late. In the spaces case the
    // closing separator makes an empty French text, not a missing one. Lines end at the newline
    // alone, so a carriage return becomes part of the last code, and a lookup of plain "FR" finds
    // no column.
    const FormatCase cases[] = {
        {"OneEntry",
         "key;EN;FR\nplay;PLAY;JOUER",
         {"EN", "FR"},
         {{"EN", "play", "PLAY"}, {"FR", "play", "JOUER"}}},
        {"AShortLineLeavesTheLaterLanguagesWithout",
         "key;EN;FR\ntitle;Snow\n",
         {"EN", "FR"},
         {{"EN", "title", "Snow"}, {"FR", "title", "-"}}},
        {"ACarriageReturnStaysInTheLastField",
         "key;EN;FR\r\nplay;Play;Jouer\r\n",
         {"EN", "FR\r"},
         {{"EN", "play", "Play"}, {"FR\r", "play", "Jouer\r"}, {"FR", "play", "no column"}}},
        {"TheFirstTextOfAKeyWinsInEachLanguage",
         "key;EN;FR\nplay;Play\nplay;Go;Jouer\nplay;Run;Courir\n",
         {"EN", "FR"},
         {{"EN", "play", "Play"}, {"FR", "play", "Jouer"}}},
        {"LinesWithFewerThanTwoFieldsAreSkipped",
         "key;EN\n\nlonely\nplay;Play\n\n",
         {"EN"},
         {{"EN", "play", "Play"}, {"EN", "lonely", "-"}, {"EN", "", "-"}}},
        {"SpacesAndEmptyFieldsAreKeptAsWritten",
         "key;EN;FR\n go ; Go ;\n",
         {"EN", "FR"},
         {{"EN", " go ", " Go "}, {"FR", " go ", ""}, {"EN", "go", "-"}}},
        {"TheHeadersFirstFieldIsOnlyAName", "id;EN\nid;Id\n", {"EN"}, {{"EN", "id", "Id"}}},
        {"AHeaderAloneHasLanguagesWithoutTexts", "key;EN;JP", {"EN", "JP"}, {{"JP", "play", "-"}}},
        {"BadUtf8BecomesTheReplacementCharacter",
         "key;EN\nbad;a\xFF"
         "b\n",
         {"EN"},
         {{"EN", "bad",
           "a\xEF\xBF\xBD"
           "b"}}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LanguageTable table = ParseLanguageTable(c.table, "languages.txt");
        // Compares the order too: the codes stand as the header lists them, without its first
        // field.
        EXPECT_EQ(table.codes, c.codes);
        for (const Expect& e : c.expects)
            EXPECT_EQ(Lookup(table, e.code, e.key), e.text) << e.code << " " << e.key;
    }
}

TEST(LanguageTableTest, ALongLineOrACodeNamedTwiceIsAnErrorNamingFileAndLine) {
    struct Case {
        const char* name;
        std::string table;
        int line;
        std::string fragment;
    };
    const Case cases[] = {
        {"FourFieldsUnderThree", "key;EN;FR\nok;A;B\nplay;A;B;C\n", 3,
         "has 4 fields, but the header has only 3"},
        {"AStraySeparatorAtTheEnd", "key;EN\nplay;Play;\n", 2, "has 3 fields"},
        {"ACodeTwice", "key;EN;FR;EN\nplay;A;B;C\n", 1, "\"EN\" is in the header twice"},
        {"TwoEmptyCodes", "key;;\n", 1, "\"\" is in the header twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ParseLanguageTable(c.table, "assets/i18n/languages.txt");
            // Reached only if the loader accepted the table.
            ADD_FAILURE() << "loaded";
        } catch (const engine::data::DataError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.file(), "assets/i18n/languages.txt");
            EXPECT_NE(e.message().find(c.fragment), std::string::npos) << e.message();
            // Searching backwards from position 0 finds a match only at the very start, so the
            // text must begin with file and line, such as "assets/i18n/languages.txt:3: ".
            EXPECT_EQ(
                std::string(e.what()).rfind("assets/i18n/languages.txt:" + std::to_string(c.line) + ": ", 0),
                0u)
                << e.what();
        }
    }
}

TEST(TextConversionTest, WellFormedTextComesBackUnchangedAndTheRestAsReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        const char* name;
        std::string in, out;
    };
    // A sequence that starts well but is cut off counts as one mistake, so E4 B8 gives one
    // replacement. Bytes that can't begin a valid character are replaced one by one: ED A0 80
    // gives three, and F4 90 80 80, just past the largest character F4 8F BF BF, gives four. Some
    // literals are split because a following "b" or "A" would be read as part of the hex escape.
    const Case cases[] = {
        {"Ascii", "Play 123", "Play 123"},
        {"Empty", "", ""},
        {"EveryScriptOfTheTable", "Tiếng Việt 中文 日本語 한국어 Русский ▶",
         "Tiếng Việt 中文 日本語 한국어 Русский ▶"},
        {"OutsideTheBasicPlaneGoesThroughASurrogatePair", "\xF0\x9F\x8F\x82!", "\xF0\x9F\x8F\x82!"},
        {"LargestCharacter", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"ACharacterEndsTheText", "a\xE4\xB8\xAD", "a\xE4\xB8\xAD"},
        {"AStrayContinuationByte",
         "a\x80"
         "b",
         "a" + r + "b"},
        {"ACutOffSequenceIsOneReplacement", "a\xE4\xB8", "a" + r},
        {"ACutOffSequenceBeforeAnAsciiByte",
         "\xF0\x9F\x8F"
         "A",
         r + "A"},
        {"AnEncodedSurrogate", "\xED\xA0\x80", r + r + r},
        {"AnOverlongSlash", "\xC0\xAF", r + r},
        {"PastTheLastCharacter", "\xF4\x90\x80\x80", r + r + r + r},
        {"AByteThatNeverStartsACharacter", "\xFF", r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both functions take UTF-8 here and have to agree on each row.
        EXPECT_EQ(UTF8TOUnicode(c.in), c.out);
        EXPECT_EQ(UnicodeToUTF8(c.in), c.out);
    }
}

TEST(TextConversionTest, AnUnpairedSurrogateInUtf16BecomesTheReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";
    // Only the lone surrogate is replaced; the letter after it is kept and not swallowed as a
    // second half.
    EXPECT_EQ(UnicodeToUTF8(std::u16string(u"a\xD83C"
                                           u"b")),
              "a" + r + "b");
    EXPECT_EQ(UnicodeToUTF8(std::u16string(u"\xDFC2"
                                           u"a")),
              r + "a");
    // A first half at the very end has nothing after it to pair with.
    EXPECT_EQ(UnicodeToUTF8(std::u16string(u"end\xD83C")), "end" + r);
    // A proper pair joins into one character: D83C and DFC2 give U+1F3C2, four bytes in UTF-8. The
    // next line goes the opposite way.
    EXPECT_EQ(UnicodeToUTF8(std::u16string(u"\xD83C\xDFC2")), "\xF0\x9F\x8F\x82");
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x8F\x82"), std::u16string(u"\xD83C\xDFC2"));
}

}  // namespace
}  // namespace snowbridge
