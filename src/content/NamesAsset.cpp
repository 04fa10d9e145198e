/*
 * Turns the JSON name list into a HumanName, or throws at the first entry that breaks a rule.
 * Loading from disk and parsing given text differ just in how they get their Document; both hand
 * its root to one reader, so the same rules hold for either. Entries are checked in the list's
 * order and added as they pass.
 */
#include "content/NamesAsset.h"

#include <algorithm>

#include "engine/data/DataError.h"
#include "engine/data/Document.h"
#include "racers/HumanName.h"

namespace snowbridge::content {

namespace {

using engine::data::Document;
using engine::data::Value;

// Characters, not bytes: a name may be written in any script.
int CharacterCount(const std::string& text) {
    // In UTF-8 the second and later bytes of a character have the form 10xxxxxx, so the bytes that
    // don't match are counted: "é" is 0xC3 0xA9, and 0xC3 alone counts, giving 1. A combining
    // accent counts as a character of its own.
    return static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

// Checks the form and not the country: "XX" passes, "no" and "NOR" fail.
bool IsCountryCode(const std::string& text) {
    return text.size() == 2 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::shared_ptr<const HumanName> Read(const Value& root) {
    root.RejectUnknown({"names"});
    const Value& list = root.Member("names");
    auto names = std::make_shared<HumanName>();
    for (const Value& entry : list.AsArray()) {
        entry.RejectUnknown({"name", "nation"});
        const Value& nameValue = entry.Member("name");
        const std::string& name = nameValue.AsNonEmptyString();
        // front and back need a non-empty string, so this relies on AsNonEmptyString above.
        if (name.front() == ' ' || name.back() == ' ')
            throw nameValue.Error(nameValue.Describe() + " starts or ends with a space");
        if (CharacterCount(name) > kMaxRacerNameLength)
            throw nameValue.Error(nameValue.Describe() + " is longer than " +
                                  std::to_string(kMaxRacerNameLength) + " characters");
        // A name listed twice would be drawn twice as often.
        for (const Name& earlier : names->info.listBotInfo)
            if (earlier.name == name) throw nameValue.Error(nameValue.Describe() + " is already in the list");
        const Value& nationValue = entry.Member("nation");
        const std::string& nation = nationValue.AsString();
        if (!IsCountryCode(nation))
            throw nationValue.Error("expected a two-letter country code such as \"NO\", found " +
                                    nationValue.Describe());
        names->info.listBotInfo.push_back({name, nation});
    }
    // An empty array skips the loop without an error, so it is caught here.
    if (names->info.listBotInfo.empty()) throw list.Error("needs at least one name");
    return names;
}

}  // namespace

std::shared_ptr<const HumanName> LoadHumanName(const std::filesystem::path& assetsDir) {
    const Document doc = Document::Load(assetsDir / "racers" / "names.json");
    return Read(doc.root());
}

std::shared_ptr<const HumanName> ParseHumanName(std::string_view text, std::string fileName) {
    const Document doc = Document::Parse(text, std::move(fileName));
    return Read(doc.root());
}

}  // namespace snowbridge::content
