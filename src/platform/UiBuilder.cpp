/*
 * Walks the canvases and fills a draw list with quads whose textures come from the glyph atlas,
 * from library pictures or from the built-in sprites. Build runs one pass, and a second if the
 * atlas grew during the first. Prepare goes over the registry's graphics instead, laying out texts
 * and appending sprites just to have their glyphs and textures made, then cuts the list down to
 * one quad per texture. Both clear the list they are given and share the same text layout and
 * sprite cache.
 */
#include "platform/UiBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "platform/TextLayout.h"
#include "platform/UiSprites.h"

namespace platform {

UiBuilder::UiBuilder() : sprites_(std::make_unique<UiSprites>()) {}
// Defined here because the header only forward-declares TextLayout and UiSprites, and unique_ptr
// needs the whole type to destroy them.
UiBuilder::~UiBuilder() = default;

// Replaces a layout already held, so it belongs before the first Build or Prepare, which otherwise
// make their own when they meet a text.
void UiBuilder::UseText(std::unique_ptr<TextLayout> text) {
    text_ = std::move(text);
}

UiTexturePtr UiBuilder::glyphTexture() const {
    return text_ ? text_->atlas().texture() : nullptr;
}

UiTexturePtr UiBuilder::LibraryTexture(const std::string& name) {
    const engine::SpriteImagePtr image = engine::SpriteLibrary::Find(name);
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    Made& made = library_[name];
    // A new entry has no source, so the first call always makes the texture. Later calls compare
    // the picture's address: another picture under the same name gets a new texture, while a
    // change made inside the same picture is not noticed.
    if (made.source != image) {
        auto t = std::make_shared<UiTexture>();
        t->width = image->width;
        t->height = image->height;
        t->texels = image->rgba;
        t->version = 1;
        made.source = image;
        made.texture = t;
    }
    return made.texture;
}

void UiBuilder::Build(UiDrawList& out) {
    // Zero stands for no layout yet, so one that is made and grows during the first pass still
    // brings on the second.
    const int grown = text_ ? text_->atlas().growCount() : 0;
    BuildOnce(out);
    // A grown atlas moves the texture coordinates of glyphs placed before it grew.
    if (text_ && text_->atlas().growCount() != grown) BuildOnce(out);
}

bool UiBuilder::Prepare(engine::Engine& engine, UiDrawList& out, const WordsOf& wordsOf,
                        const std::function<bool()>& outOfTime) {
    out.Clear();
    bool done = true;
    for (engine::Component* c : engine.registry().all()) {
        auto* g = dynamic_cast<engine::Graphic*>(c);
        if (!g) continue;
        const auto* rt = g->GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = g->gameObject().GetComponentInParent<engine::Canvas>();
        if (!rt || !canvas) continue;
        const engine::UiRect whole = canvas->ToScreen(rt->rect());
        if (const auto* image = dynamic_cast<engine::Image*>(g)) {
            // The size on screen decides which resolution UiSprites makes, so the real rectangle
            // is passed; the colour is of no account, as these quads are not drawn.
            if (!image->sprite.empty() && whole.size().x > 0.f && whole.size().y > 0.f)
                sprites_->Append(image->sprite, whole, whole, engine::Vec4(1.f), out.quads);
        } else if (const auto* text = dynamic_cast<engine::Text*>(g)) {
            const int pixels = static_cast<int>(std::lround(text->fontSize * canvas->scaleFactor()));
            if (pixels <= 0) continue;
            if (!text_) text_ = std::make_unique<TextLayout>();
            const std::size_t before = text_->atlas().glyphCount();
            Expected expected = wordsOf ? wordsOf(*text) : Expected{};
            expected.words.push_back(text->text);
            for (const engine::Font* font : {text->font.get(), expected.font.get()}) {
                // The text's own font is laid out even when null. A null expected font is skipped,
                // unless the text's own is null too.
                if (font != text->font.get() && !font) continue;
                for (const std::string& w : expected.words) {
                    if (w.empty()) continue;
                    if (text->bestFit)
                        text_->FitSize(w, pixels, whole.size(), font);
                    else
                        text_->Layout(w, pixels, font);
                }
            }
            // Only a text that made glyphs spends the time, so each call gets further than the last.
            if (outOfTime && text_->atlas().glyphCount() != before && outOfTime()) {
                // Leaves only the loop: the code below still runs, so the textures made so far are
                // handed over for upload.
                done = false;
                break;
            }
        }
    }
    if (text_) {
        UiQuad q;
        q.texture = text_->atlas().texture();
        out.quads.push_back(q);
    }
    // One quad per texture is enough to have it uploaded.
    std::vector<UiQuad> kept;
    // Untextured quads are dropped, and textures compare by pointer, so the several quads of a
    // nine-sliced sprite leave one.
    for (const UiQuad& q : out.quads)
        if (q.texture &&
            std::none_of(kept.begin(), kept.end(), [&](const UiQuad& k) { return k.texture == q.texture; }))
            kept.push_back(q);
    out.quads = std::move(kept);
    return done;
}

void UiBuilder::BuildOnce(UiDrawList& out) {
    out.Clear();
    for (engine::Canvas* canvas : engine::Canvas::AllInOrder()) {
        for (engine::Graphic* g : canvas->GraphicsInOrder()) {
            const auto* rt = g->GetComponent<engine::RectTransform>();
            if (!rt) continue;
            const engine::Vec4 color = g->drawColor();
            if (color.a <= 0.f) continue;
            const engine::UiRect whole = canvas->ToScreen(rt->rect());
            if (const auto* image = dynamic_cast<engine::Image*>(g)) {
                const engine::UiRect part = image->FilledPart(whole);
                if (part.size().x <= 0.f || part.size().y <= 0.f) continue;
                UiQuad q;
                q.min = part.min;
                q.max = part.max;
                q.color = color;
                if (!image->sprite.empty()) {
                    // A library picture wins over a built-in sprite of the same name. When neither
                    // has the name, the quad goes out below as a flat colour.
                    if (UiTexturePtr picture = LibraryTexture(image->sprite)) {
                        // Cut with the fill: the texture coordinates follow the part that shows.
                        const engine::Vec2 lo = (part.min - whole.min) / whole.size();
                        const engine::Vec2 hi = (part.max - whole.min) / whole.size();
                        q.texture = std::move(picture);
                        // Screen y runs up and v runs down the image, hence the flip. A 200 pixel
                        // wide image filled to its left 80 pixels gets u from 0 to 0.4 and v from
                        // 1 to 0.
                        q.uv0 = {lo.x, 1.f - lo.y};
                        q.uv1 = {hi.x, 1.f - hi.y};
                        out.quads.push_back(std::move(q));
                        continue;
                    }
                    if (sprites_->Append(image->sprite, whole, part, color, out.quads)) continue;
                }
                out.quads.push_back(q);
            } else if (const auto* text = dynamic_cast<engine::Text*>(g)) {
                // An empty text is still laid out when it has a caret, which is what a caretByte
                // of 0 or more means here.
                if (text->text.empty() && text->caretByte < 0) continue;
                // Must round as Prepare does, or the glyphs made ahead would be of another size.
                // Size 14 at scale 1.5 gives 21 pixels; anything that rounds to 0 is left out.
                const int pixels = static_cast<int>(std::lround(text->fontSize * canvas->scaleFactor()));
                if (pixels <= 0) continue;
                if (!text_) text_ = std::make_unique<TextLayout>();
                text_->AppendQuads(text->text, pixels, text->alignment, whole, color, out.quads,
                                   text->caretByte, text->font.get(), text->bestFit);
            }
        }
    }
}

}  // namespace platform
