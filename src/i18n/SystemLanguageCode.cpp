/*
 * Maps a system language name to a table code by searching a short fixed list.
 */
#include "i18n/SystemLanguageCode.h"

#include <string_view>

namespace snowbridge {

std::string SystemLanguageCode(const std::string& systemLanguage, const std::string& defaultCode) {
    struct Entry {
        std::string_view language, code;
    };
    static constexpr Entry kCodes[] = {
        {"Chinese", "ZH"}, {"English", "EN"},  {"French", "FR"},     {"German", "DE"},
        {"Italian", "IT"}, {"Japanese", "JP"}, {"Korean", "KR"},     {"Portuguese", "PT"},
        {"Russian", "RU"}, {"Spanish", "ES"},  {"Vietnamese", "VI"},
    };
    // The match is exact and case-sensitive: "German" gives "DE", but "german" falls through to
    // `defaultCode`.
    for (const Entry& e : kCodes)
        if (e.language == systemLanguage) return std::string(e.code);
    return defaultCode;
}

}  // namespace snowbridge
