#pragma once
// The skins of the game as read from assets/progress/skins.json: what each looks like, for the
// character model built from it, and the registry made of them.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "progress/PlayerSkin.h"
#include "progress/SkinRegister.h"

namespace snowbridge::content {

struct SkinLook {
    PlayerSkin id = PlayerSkin::Skin_0;
    std::string name;
    engine::Vec3 body{1.f};    // Linear RGB of the coat.
    engine::Vec3 accent{1.f};  // Hat, scarf and boots.
    engine::Vec3 face{1.f};
    float height = 1.f;  // Scale of the whole figure, around 1.
    float girth = 1.f;   // Scale of the body's width, around 1.
    float headSize = 1.f;
    std::string hat;  // "none", "beanie", "cap", "crown", "ears" or "horns".
};

// Reads and checks the skins file under `assetsDir`/progress. Throws engine::data::DataError naming
// the file, the line and the field of the first problem. Every skin value appears once.
std::vector<SkinLook> LoadSkins(const std::filesystem::path& assetsDir);
// The same from the text of a skins file; `fileName` names it in errors.
std::vector<SkinLook> ParseSkins(std::string_view text, std::string fileName);

// A registry in file order; `model` makes each skin's character model (none when empty).
SkinRegisterPtr MakeSkinRegister(const std::vector<SkinLook>& looks,
                                 const std::function<engine::TemplatePtr(const SkinLook&)>& model = {});

}  // namespace snowbridge::content
