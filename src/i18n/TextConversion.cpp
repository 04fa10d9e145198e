/*
 * Converts between UTF-8 and UTF-16 and repairs malformed text on the way. Utf8ToUtf16 decodes
 * bytes to code points and Utf16ToUtf8 encodes them again, each putting U+FFFD where no character
 * can be read. The public wrappers for UTF-8 input first test with WellFormedUtf8 and make the
 * round trip only when it fails.
 */
#include "i18n/TextConversion.h"

namespace snowbridge {

namespace {
constexpr char16_t kReplacement = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    // Splits the 20 bits left after the subtraction into two halves of ten: U+1F600 leaves 0xF600,
    // giving 0xD83D and 0xDE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

// Expects a value no higher than U+10FFFF. Each following byte carries six bits: U+20AC becomes E2
// 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
// Whether `s` is UTF-8 under the same rules Utf8ToUtf16 applies (no overlong forms, no surrogates,
// nothing past U+10FFFF): such text makes the trip through UTF-16 unchanged.
bool WellFormedUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int need = 0;
        unsigned lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            // E0 followed by a byte under A0 would encode a value below 0x800, and ED followed by
            // one above 9F a surrogate.
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            // F0 followed by a byte under 90 would encode a value below 0x10000, and F4 followed
            // by one above 8F a value past U+10FFFF.
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // The character is cut off by the end: E2 82 leaves two bytes where three are needed.
        if (s.size() - i <= static_cast<std::size_t>(need)) return false;
        for (int k = 1; k <= need; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if (c < lo || c > hi) return false;
            // The narrowed range applies to the first following byte only.
            lo = 0x80;
            hi = 0xBF;
        }
        i += static_cast<std::size_t>(need) + 1;
    }
    return true;
}
}  // namespace

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // Enough for any input, as no sequence yields more units than it has bytes; four bytes give
    // two units.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The lead byte fixes how many bytes follow and the range of the first of them, which rules
        // out overlong forms, surrogates and values past U+10FFFF.
        int need = 0;
        char32_t cp = 0;
        unsigned lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0Fu;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07u;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int got = 0;
        for (; got < need && j < s.size(); ++got, ++j) {
            const auto c = static_cast<unsigned char>(s[j]);
            if (c < lo || c > hi) break;
            // For E2 82 AC the value grows from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (c & 0x3Fu);
            lo = 0x80;
            hi = 0xBF;
        }
        if (got < need)
            out.push_back(kReplacement);
        else
            AppendUtf16(out, cp);
        // The byte that broke a sequence is not consumed: E2 82 41 gives one U+FFFD, then 41 is
        // read afresh as "A". As `j` starts at i + 1, the loop still moves on.
        i = j;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            // Reverses the split in AppendUtf16: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200,
            // which is U+1F600.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00u));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // Only the unpaired half is replaced; the unit after it is read on its own.
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::string UTF8TOUnicode(std::string_view utf8) {
    // Nearly every text is well formed, and then the trip changes nothing.
    if (WellFormedUtf8(utf8)) return std::string(utf8);
    return Utf16ToUtf8(Utf8ToUtf16(utf8));
}

std::string UnicodeToUTF8(std::string_view text) {
    if (WellFormedUtf8(text)) return std::string(text);
    return Utf16ToUtf8(Utf8ToUtf16(text));
}

std::string UnicodeToUTF8(std::u16string_view utf16) {
    return Utf16ToUtf8(utf16);
}

}  // namespace snowbridge
