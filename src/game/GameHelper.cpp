/*
 * Pads level numbers by hand and passes text conversion on to the i18n code.
 */
#include "game/GameHelper.h"

#include "i18n/TextConversion.h"

namespace snowbridge {

std::string GameHelper::ConvetIndex(int n) {
    if (n < 10) return "00" + std::to_string(n);
    if (n < 100) return "0" + std::to_string(n);
    return std::to_string(n);
}

std::string GameHelper::UTF8TOUnicode(const std::string& utf8) {
    // Unqualified, this name would find the member itself and recurse without end.
    return snowbridge::UTF8TOUnicode(utf8);
}

}  // namespace snowbridge
