#pragma once
#include <string>

namespace snowbridge {

// One name a computer racer can wear. The nation travels with the name but nothing reads it.
struct Name {
    std::string name;
    std::string nation;
};

}  // namespace snowbridge
