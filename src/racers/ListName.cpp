/*
 * Draws a name by random index; the empty list is turned away first because it has no valid index
 * to draw.
 */
#include "racers/ListName.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace snowbridge {

std::string ListName::GetRandomName() const {
    if (listBotInfo.empty()) {
        engine::Debug::LogError("ListName.GetRandomName: the name list is empty");
        return {};
    }
    const int index = engine::Random::Range(0, static_cast<int>(listBotInfo.size()));
    return listBotInfo[static_cast<std::size_t>(index)].name;
}

}  // namespace snowbridge
