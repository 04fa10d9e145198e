#pragma once
// The text conversions of the language tables and the player's name. Our strings are UTF-8, so
// UTF8TOUnicode goes through UTF-16 and back: well-formed text comes back unchanged, and whatever is
// not a character (bad or cut-off UTF-8, an encoded surrogate) comes back as U+FFFD, one for each
// longest run of bytes that began like a character. UnicodeToUTF8 is the reverse trip, the same on
// UTF-8 text; on UTF-16 text an unpaired surrogate becomes U+FFFD.
#include <string>
#include <string_view>

namespace snowbridge {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

std::string UTF8TOUnicode(std::string_view utf8);
std::string UnicodeToUTF8(std::string_view text);
std::string UnicodeToUTF8(std::u16string_view utf16);

}  // namespace snowbridge
