/*
 * Turns the language table's text into one key-to-text map per language. ParseLanguageTable splits
 * the text into lines and the lines into fields, makes a map for each code in the header, then
 * hands out each entry's fields by position.
 */
#include "i18n/LanguageTable.h"

#include "engine/data/DataError.h"
#include "i18n/TextConversion.h"

namespace snowbridge {

namespace {
// The parts are views into `text`, so it must outlive them. Empty parts are kept: "a;;b" gives
// "a", "" and "b". Even an empty text gives one part, which is why the parser may call front() on
// the result.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}
}  // namespace

const LanguageTexts* LanguageTable::Find(const std::string& code) const {
    const auto it = texts.find(code);
    return it == texts.end() ? nullptr : it->second.get();
}

LanguageTable ParseLanguageTable(std::string_view text, const std::string& fileName) {
    const std::vector<std::string_view> lines = Split(text, '\n');
    const std::vector<std::string_view> header = Split(lines.front(), ';');
    LanguageTable table;
    // Writable handles to the same maps that `table.texts` holds as const; header field j belongs
    // to columns[j - 1].
    std::vector<std::shared_ptr<LanguageTexts>> columns;
    for (std::size_t j = 1; j < header.size(); ++j) {
        const std::string code(header[j]);
        if (table.texts.count(code))
            throw engine::data::DataError(fileName, 1, "",
                                          "language code \"" + code + "\" is in the header twice (field " +
                                              std::to_string(j + 1) + ")");
        auto column = std::make_shared<LanguageTexts>();
        table.codes.push_back(code);
        table.texts.emplace(code, column);
        columns.push_back(std::move(column));
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = Split(lines[i], ';');
        // Skips lines without a separator, such as the empty one after a final line feed.
        if (fields.size() < 2) continue;
        // Without this check the loop below would index past `columns`.
        if (fields.size() > header.size())
            throw engine::data::DataError(
                fileName, static_cast<int>(i + 1), "",
                "key \"" + std::string(fields[0]) + "\" has " + std::to_string(fields.size()) +
                    " fields, but the header has only " + std::to_string(header.size()));
        const std::string key(fields[0]);
        // Under the header "key;EN;FR", the line "ok;Yes" fills EN only, while "ok;;Oui" stores an
        // empty text for EN.
        for (std::size_t j = 1; j < fields.size(); ++j)
            columns[j - 1]->try_emplace(key, UTF8TOUnicode(fields[j]));
    }
    return table;
}

}  // namespace snowbridge
