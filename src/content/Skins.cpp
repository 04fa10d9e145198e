#include "content/Skins.h"

namespace snowbridge::content {

std::vector<SkinLook> LoadSkins(const std::filesystem::path&) { return {}; }

SkinRegisterPtr MakeSkinRegister(const std::vector<SkinLook>&, const std::function<engine::TemplatePtr(const SkinLook&)>&) {
    return std::make_shared<SkinRegister>();
}

}  // namespace snowbridge::content
