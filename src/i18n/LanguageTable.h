#pragma once
// LanguageTable: every text of every language, read from the language table.
//
// The table is UTF-8 text. Lines end at a line feed alone (a carriage return before it stays in the
// line's last field); fields are split at ';' with no quoting, escapes or trimming. The first line is
// the header: its first field names the key column, every further one is a language code, and no
// code may appear twice. Every further line with at least two fields is an entry: its key, then the
// key's text in each header language in turn. An entry may stop short of the header (the languages
// after it get no text for the key) but may not run past it. The first text a language gets for a
// key stays; later ones are ignored. Texts pass through UTF8TOUnicode.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace snowbridge {

// One language's texts by key.
using LanguageTexts = std::unordered_map<std::string, std::string>;

struct LanguageTable {
    std::vector<std::string> codes;  // In the header's order.
    std::map<std::string, std::shared_ptr<const LanguageTexts>> texts;

    // The texts of `code`, or nullptr when the header has no such column.
    const LanguageTexts* Find(const std::string& code) const;
};

// Throws engine::data::DataError (`file:line: message`) on a line longer than the header or a code
// named twice in the header.
LanguageTable ParseLanguageTable(std::string_view text, const std::string& fileName);

}  // namespace snowbridge
