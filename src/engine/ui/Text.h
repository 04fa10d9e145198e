#pragma once
// Text: a line of UI text. Layout and drawing come with the canvas; the game sets the string.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Text : public Component {
public:
    std::string text;
};

}  // namespace engine
