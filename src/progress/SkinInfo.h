#pragma once
// SkinInfo: one skin of the registry.
#include <string>

#include "engine/core/Template.h"
#include "progress/PlayerSkin.h"

namespace snowbridge {

struct SkinInfo {
    PlayerSkin id = PlayerSkin::Skin_0;
    std::string icon;           // A picture's name; nothing reads it.
    engine::TemplatePtr model;  // The character model put on when the skin is worn or shown.
};

}  // namespace snowbridge
