#pragma once
// Image: a coloured (optionally textured) rectangle. fillAmount cuts it from the fill origin, so a
// progress bar shows its part; tint multiplies the colour (switch states and the like).
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical };

class Image : public Graphic {
  public:
    // A texture the platform knows by name; empty draws plain colour.
    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.f;
    Vec4 tint{1.f};

    Vec4 drawColor() const override;
    // The part of the rectangle that shows, given the whole of it.
    UiRect FilledPart(const UiRect& whole) const;
};

}  // namespace engine
