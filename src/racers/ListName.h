#pragma once
#include <string>
#include <vector>

#include "racers/Name.h"

namespace snowbridge {

// The names the computer racers draw from.
class ListName {
  public:
    std::vector<Name> listBotInfo;

    // The name of an entry drawn uniformly with the engine's random generator. Draws are independent,
    // so two racers may wear the same name. An empty list gives "" and an error in the log.
    std::string GetRandomName() const;
};

}  // namespace snowbridge
