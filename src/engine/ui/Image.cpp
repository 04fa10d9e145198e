/*
 * Adds Image's tint to the inherited colour and cuts its rectangle down to the filled part.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

Vec4 Image::drawColor() const {
    return Graphic::drawColor() * tint;
}

UiRect Image::FilledPart(const UiRect& whole) const {
    const float f = std::clamp(fillAmount, 0.f, 1.f);
    UiRect part = whole;
    // The min edge stays put: from x 10, width 200 and fill 0.25, max.x becomes 60.
    if (fillMethod == FillMethod::Horizontal) part.max.x = whole.min.x + whole.size().x * f;
    if (fillMethod == FillMethod::Vertical) part.max.y = whole.min.y + whole.size().y * f;
    return part;
}

}  // namespace engine
