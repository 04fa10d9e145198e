/*
 * Turns a locale string into the name of a language. The string comes from the environment, loses
 * its codeset and modifier, and is split into lower-case subtags, the first of which is looked up
 * in a table. Chinese alone also looks at the subtags after the first, to tell its two scripts
 * apart. A code the table lacks becomes "Unknown".
 */
#include "platform/Locale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters where char is signed: tolower is undefined for negative values other than
    // EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Name {
    std::string_view code, language;
};

// ISO 639-1 codes of the languages phones name.
constexpr Name kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"zh", "Chinese"},       {"cs", "Czech"},
    {"da", "Danish"},        {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},
    {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},
    {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},
    {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},     {"es", "Spanish"},
    {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

// The first subtag that decides wins, so a script outranks the territory after it: zh_Hant_CN
// arrives as "hant", "cn" and gives ChineseTraditional.
std::string ChineseOf(const std::vector<std::string>& subtags) {
    for (const std::string& t : subtags) {
        if (t == "hans" || t == "cn" || t == "sg") return "ChineseSimplified";
        if (t == "hant" || t == "tw" || t == "hk" || t == "mo") return "ChineseTraditional";
    }
    return "Chinese";
}

}  // namespace

std::string SystemLanguageOfLocale(std::string_view locale) {
    // The codeset and the modifier say nothing of the language.
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    if (locale == "C" || locale == "POSIX") return "English";
    std::vector<std::string> parts;
    std::size_t start = 0;
    // With <=, an empty locale still yields one empty part, so parts.front() below is valid; a
    // trailing separator just adds an empty last part.
    while (start <= locale.size()) {
        // npos is the largest size_t, so min picks the nearer separator, or npos once neither is
        // left. "zh-Hans_CN" splits into "zh", "hans", "cn".
        const std::size_t end = std::min(locale.find('_', start), locale.find('-', start));
        parts.push_back(Lower(
            locale.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const std::string& language = parts.front();
    if (language == "zh") return ChineseOf({parts.begin() + 1, parts.end()});
    for (const Name& n : kLanguages)
        if (n.code == language) return std::string(n.language);
    return "Unknown";
}

std::string MessagesLocale(const std::function<const char*(const char*)>& getenv) {
    // A variable that is set but empty is passed over like an unset one, so LC_ALL="" with
    // LANG=fr_FR gives fr_FR.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = getenv(name); value && *value) return value;
    return "";
}

std::string SystemLanguage() {
    const std::string locale = MessagesLocale([](const char* name) { return std::getenv(name); });
    // A process with no locale set runs in the C locale.
    return SystemLanguageOfLocale(locale.empty() ? "C" : locale);
}

}  // namespace platform
