#pragma once
// SkinRegister: every skin of the game, in the order in which skins not yet owned are listed. A data
// asset shared by whoever holds it.
#include <memory>
#include <vector>

#include "progress/SkinInfo.h"

namespace snowbridge {

class SkinRegister {
  public:
    std::vector<SkinInfo> listSkin;

    // The first entry with this id, or nullptr.
    const SkinInfo* Find(PlayerSkin id) const;
};

using SkinRegisterPtr = std::shared_ptr<const SkinRegister>;

}  // namespace snowbridge
