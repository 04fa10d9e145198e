// The fonts cover what the game writes: on the desktop the installed ones, in a browser the preloaded
// files, the CJK one cut down to the game's characters and the common ones.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "content/GameContent.h"
#include "platform/FontLibrary.h"
#include "platform/FontLocator.h"

namespace {

std::set<char32_t> CharactersOf(const std::string& utf8) {
    std::set<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? b : b & (0xFF >> (n + 1));
        for (int k = 1; k < n && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (cp >= 0x20) out.insert(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontCoverageTest, EveryCharacterOfTheGamesTextsAndNamesHasAGlyph) {
    const platform::FontLibrary fonts;
    ASSERT_EQ(fonts.faceCount(), 2);
    const std::filesystem::path assets = snowbridge::content::DefaultAssetsDir();
    for (const char* file : {"i18n/languages.txt", "racers/names.json"}) {
        SCOPED_TRACE(file);
        const std::set<char32_t> chars = CharactersOf(Read(assets / file));
        ASSERT_GT(chars.size(), 20u);
        for (char32_t cp : chars)
            EXPECT_GE(fonts.FaceFor(cp), 0) << "U+" << std::hex << static_cast<unsigned>(cp);
    }
}

TEST(FontCoverageTest, TheCommonCjkCharactersAreThere) {
    const platform::FontLibrary fonts;
    // Frequent Chinese (simplified and traditional), Japanese kanji and kana, Korean syllables, and
    // full-width forms, none of them in the game's own texts today.
    for (char32_t cp : {U'鹅', U'龍', U'畑', U'ゑ', U'ヴ', U'뭐', U'했', U'！', U'，', U'。'})
        EXPECT_GE(fonts.FaceFor(cp), 0) << "U+" << std::hex << static_cast<unsigned>(cp);
}

TEST(FontLocatorTest, FindsAFamilyWhateverItsCaseAndNothingForAnUnknownOne) {
    const platform::FontLocator locator;
    EXPECT_FALSE(locator.Find("DejaVu Sans").path.empty());
    EXPECT_EQ(locator.Find("dejavu sans").path, locator.Find("DejaVu Sans").path);
    EXPECT_TRUE(locator.Find("No Such Family Anywhere").path.empty());
    EXPECT_TRUE(platform::SameFamily("WenQuanYi Micro Hei", "wenquanyi micro HEI"));
    EXPECT_FALSE(platform::SameFamily("WenQuanYi Micro Hei", "WenQuanYi Micro Hei Mono"));
}

}  // namespace
