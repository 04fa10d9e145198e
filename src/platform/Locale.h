#pragma once
// The system language of a desktop, told from its locale the way a phone names its own: "English",
// "French", "Chinese", "ChineseSimplified", "ChineseTraditional", "Japanese", ..., "Unknown".
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// `language[_TERRITORY][.codeset][@modifier]` (a '-' may stand for the '_', and a script such as
// "Hans" may follow the language). "C" and "POSIX" are English; zh_CN, zh_SG and zh_Hans are
// simplified Chinese, zh_TW, zh_HK, zh_MO and zh_Hant traditional, a plain zh is Chinese.
std::string SystemLanguageOfLocale(std::string_view locale);

// The locale that decides the language of messages: the first non-empty of LC_ALL, LC_MESSAGES and
// LANG, read through `getenv`.
std::string MessagesLocale(const std::function<const char*(const char*)>& getenv);

// The system language of this process's environment.
std::string SystemLanguage();

}  // namespace platform
