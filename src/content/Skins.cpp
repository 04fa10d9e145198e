/*
 * Turns a skins document into checked SkinLook values and, as a separate step, into a registry.
 * Reading from disk and from text differ only in how the Document is made; both then pass through
 * ReadSkins, which checks each entry and then the list as a whole. A failed check throws, so a
 * caller gets a complete list or none. MakeSkinRegister repeats none of these checks.
 */
#include "content/Skins.h"

#include <array>
#include <span>
#include <string>

#include "engine/data/DataError.h"
#include "engine/data/Document.h"

namespace snowbridge::content {

namespace {

using engine::data::DataError;
using engine::data::Document;
using engine::data::Value;

// AsEnum's result indexes this list, so a look read from a file can only carry one of these
// strings.
const std::array<std::string, 6> kHats = {"none", "beanie", "cap", "crown", "ears", "horns"};

engine::Vec3 ReadColor(const Value& v) {
    // A fourth number, such as an alpha, is refused rather than dropped.
    if (v.Size() != 3) throw v.Error("expected three numbers [r, g, b]");
    return {v.At(0).AsFloat(0.f, 1.f), v.At(1).AsFloat(0.f, 1.f), v.At(2).AsFloat(0.f, 1.f)};
}

SkinLook ReadSkin(const Value& v) {
    v.RejectUnknown({"id", "name", "body", "accent", "face", "height", "girth", "headSize", "hat"});
    SkinLook s;
    // The range is checked before the cast, so the enum never holds a value outside 0 to
    // kPlayerSkinCount - 1.
    s.id = static_cast<PlayerSkin>(v.Member("id").AsInt(0, kPlayerSkinCount - 1));
    s.name = v.Member("name").AsNonEmptyString();
    s.body = ReadColor(v.Member("body"));
    s.accent = ReadColor(v.Member("accent"));
    s.face = ReadColor(v.Member("face"));
    // Beyond these the figure no longer fits the snowball and the lanes it was made for.
    s.height = v.Member("height").AsFloat(0.8f, 1.25f);
    s.girth = v.Member("girth").AsFloat(0.8f, 1.3f);
    s.headSize = v.Member("headSize").AsFloat(0.8f, 1.3f);
    s.hat = kHats[static_cast<std::size_t>(v.Member("hat").AsEnum(std::span<const std::string>(kHats)))];
    return s;
}

}  // namespace

namespace {
std::vector<SkinLook> ReadSkins(const engine::data::Document& doc) {
    const Value& root = doc.root();
    root.RejectUnknown({"skins"});
    const Value& list = root.Member("skins");
    std::vector<SkinLook> looks;
    for (const Value& v : list.AsArray()) {
        SkinLook s = ReadSkin(v);
        // Compared before being added, so the later duplicate is the one reported: ids 0, 2, 2
        // fail at the third entry.
        for (const SkinLook& earlier : looks)
            if (earlier.id == s.id)
                throw v.Member("id").Error("skin " + std::to_string(static_cast<int>(s.id)) +
                                           " is listed twice");
        looks.push_back(std::move(s));
    }
    // An empty list fails here too, since nothing sets the flag.
    bool hasStart = false;
    for (const SkinLook& s : looks) hasStart = hasStart || s.id == PlayerSkin::Skin_0;
    // Every player owns skin 0 from the start, so it must exist to be worn.
    if (!hasStart) throw list.Error("needs skin 0, the skin every player starts with");
    return looks;
}
}  // namespace

std::vector<SkinLook> LoadSkins(const std::filesystem::path& assetsDir) {
    return ReadSkins(Document::Load(assetsDir / "progress" / "skins.json"));
}

std::vector<SkinLook> ParseSkins(std::string_view text, std::string fileName) {
    return ReadSkins(Document::Parse(text, std::move(fileName)));
}

SkinRegisterPtr MakeSkinRegister(const std::vector<SkinLook>& looks,
                                 const std::function<engine::TemplatePtr(const SkinLook&)>& model) {
    auto reg = std::make_shared<SkinRegister>();
    // With an empty `model` each entry gets a null template, which BuildShowcase tests for before
    // instantiating.
    for (const SkinLook& look : looks)
        reg->listSkin.push_back({look.id, look.name, model ? model(look) : nullptr});
    return reg;
}

}  // namespace snowbridge::content
