/*
 * Finds a skin by linear search; the pointer returned points into listSkin.
 */
#include "progress/SkinRegister.h"

namespace snowbridge {

const SkinInfo* SkinRegister::Find(PlayerSkin id) const {
    for (const SkinInfo& s : listSkin)
        if (s.id == id) return &s;
    return nullptr;
}

}  // namespace snowbridge
