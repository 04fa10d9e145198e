// The desktop's system language: from the locale's name, and which variable names the locale.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "i18n/SystemLanguageCode.h"
#include "platform/Locale.h"

namespace {

// Checks the two steps from environment to language: which variable supplies the locale, and how
// that locale becomes a language name and then a game code. Both tests run tables of cases, and
// the environment is a map handed in through a lookup function, so the machine's own settings play
// no part.
TEST(LocaleTest, ALocaleNamesItsLanguageAsAPhoneWouldAndTheGameMapsItToACode) {
    struct Case {
        const char* locale;
        const char* language;
        const char* code;
    };
    // Codeset and modifier do not change the result: "fr_CA.utf8@euro" gives French, then FR.
    // Chinese depends on what follows "zh": alone it gives ZH, but with a region or script it
    // becomes Simplified or Traditional, which have no code of their own and take the default, EN.
    const Case cases[] = {
        {"C", "English", "EN"},
        {"POSIX", "English", "EN"},
        {"C.UTF-8", "English", "EN"},
        {"en_US.UTF-8", "English", "EN"},
        {"en_GB", "English", "EN"},
        {"fr_FR.UTF-8", "French", "FR"},
        {"fr_CA.utf8@euro", "French", "FR"},
        {"de_DE@euro", "German", "DE"},
        {"it_IT", "Italian", "IT"},
        {"ja_JP.eucJP", "Japanese", "JP"},
        {"ko_KR.UTF-8", "Korean", "KR"},
        {"pt_BR.UTF-8", "Portuguese", "PT"},
        {"ru_RU.KOI8-R", "Russian", "RU"},
        {"es_MX", "Spanish", "ES"},
        {"vi_VN", "Vietnamese", "VI"},
        {"zh", "Chinese", "ZH"},
        {"zh.UTF-8", "Chinese", "ZH"},
        {"zh_CN.UTF-8", "ChineseSimplified", "EN"},
        {"zh_SG", "ChineseSimplified", "EN"},
        {"zh_Hans", "ChineseSimplified", "EN"},
        {"zh-Hans-CN", "ChineseSimplified", "EN"},
        {"zh_TW.Big5", "ChineseTraditional", "EN"},
        {"zh_HK.UTF-8", "ChineseTraditional", "EN"},
        {"zh_Hant", "ChineseTraditional", "EN"},
        {"FR_fr", "French", "FR"},
        {"sv_SE.UTF-8", "Swedish", "EN"},
        {"nb_NO", "Norwegian", "EN"},
        {"tlh_US", "Unknown", "EN"},
        {"", "Unknown", "EN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const std::string language = platform::SystemLanguageOfLocale(c.locale);
        EXPECT_EQ(language, c.language);
        // The mapping is fed the name just found, not the expected one, so each row runs the whole
        // chain.
        EXPECT_EQ(snowbridge::SystemLanguageCode(language, "EN"), c.code);
    }
    // Any other language takes whatever the default code is.
    EXPECT_EQ(snowbridge::SystemLanguageCode("ChineseSimplified", "VI"), "VI");
}

TEST(LocaleTest, TheFirstNonEmptyOfLcAllLcMessagesAndLangWins) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        Env env;
        const char* locale;
    };
    // A variable that is set but empty is passed over: in EmptyLcAll the answer is fr_FR. With
    // nothing set the result is an empty string, which the table above turns into Unknown and EN.
    const Case cases[] = {
        {"AllSet", {{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "ja_JP"}}, "de_DE"},
        {"EmptyLcAll", {{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "ja_JP"}}, "fr_FR"},
        {"LangAlone", {{"LANG", "ja_JP"}}, "ja_JP"},
        {"OtherCategoriesDoNotCount", {{"LC_CTYPE", "ko_KR"}, {"LANG", "vi_VN"}}, "vi_VN"},
        {"Nothing", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Behaves like getenv: null for a missing name, an empty string for one set to nothing.
        // The returned pointer stays valid because the case outlives the call.
        const auto lookup = [&c](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(platform::MessagesLocale(lookup), c.locale);
    }
}

}  // namespace
