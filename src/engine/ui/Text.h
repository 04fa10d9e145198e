#pragma once
// Text: a UI text in UTF-8, laid out inside its rectangle by the platform's font renderer.
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    std::string text;
    // Height of a line in canvas units.
    float fontSize = 48.f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Where a text box's blinking caret shows, as a byte offset into `text`; -1 shows none.
    int caretByte = -1;
    // Empty draws in the default fonts.
    FontPtr font;
    // A text wider or taller than its rectangle is drawn smaller until it fits (canvas texts only).
    bool bestFit = true;

    Text() { raycastTarget = false; }
};

}  // namespace engine
