#pragma once
// The bridge data asset: the template of each bridge kind.
#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "level/MapInfo.h"

namespace snowbridge {

struct BridgeRegister {
    BridgeType type = BridgeType::Normal;
    engine::TemplatePtr obj;
};

struct BridgeData {
    std::vector<BridgeRegister> data;

    // The template of the first register of that kind, or nullptr.
    engine::TemplatePtr GetBridge(BridgeType type) const {
        for (const auto& r : data)
            if (r.type == type) return r.obj;
        return nullptr;
    }
};

}  // namespace snowbridge
