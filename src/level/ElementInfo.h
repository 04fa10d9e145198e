/*
 * Pairs a string id with the template it stands for.
 */
#pragma once
#include <string>

#include "engine/core/Template.h"

namespace snowbridge {

struct ElementInfo {
    std::string id;
    engine::TemplatePtr prefab;
};

}  // namespace snowbridge
