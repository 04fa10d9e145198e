/*
 * Combines a graphic's own colour with its control's state and the group alpha at draw time,
 * leaving the stored `color` untouched.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"

namespace engine {

Vec4 Graphic::drawColor() const {
    Vec4 c = color;
    if (const auto* s = GetComponent<Selectable>()) c *= s->stateColor();
    c.a *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

}  // namespace engine
