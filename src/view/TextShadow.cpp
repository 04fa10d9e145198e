/*
 * Mirrors the source onto the Text of this same object, and leaves everything alone while either
 * is missing. Colour and position are not copied, as they set the shadow apart.
 */
#include "view/TextShadow.h"

#include "engine/core/GameObject.h"

namespace snowbridge {

void TextShadow::LateUpdate() {
    auto* shadow = GetComponent<engine::Text>();
    const engine::Text* text = source.get();
    if (!shadow || !text) return;
    const bool shown = text->isActiveAndEnabled();
    if (shadow->enabled() != shown) shadow->setEnabled(shown);
    if (shadow->text != text->text) shadow->text = text->text;
    shadow->fontSize = text->fontSize;
    shadow->alignment = text->alignment;
    shadow->font = text->font;
    shadow->bestFit = text->bestFit;
}

}  // namespace snowbridge
