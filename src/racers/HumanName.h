#pragma once
#include "racers/ListName.h"

namespace snowbridge {

// The name list asset of the computer racers, read from assets/racers/names.json and held by the
// game controller.
class HumanName {
  public:
    ListName info;
};

}  // namespace snowbridge
