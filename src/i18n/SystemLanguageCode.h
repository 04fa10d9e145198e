#pragma once
#include <string>

namespace snowbridge {

// The language code for the device's system language ("French" -> "FR"); `defaultCode` for every
// language without a column of its own, including the separate simplified and traditional Chinese.
std::string SystemLanguageCode(const std::string& systemLanguage, const std::string& defaultCode);

}  // namespace snowbridge
