/*
 * Projects each world text through the main camera and lays it out as screen quads, using one
 * TextLayout that is created when first needed and then kept, so warming and drawing share its
 * atlas. Prepend is the path for drawing: Append fills a scratch list, which then goes in front of
 * the quads the UI has already listed. Prepare lays out the same kinds of text ahead of time at
 * every size step, in the same fonts Append will ask for. Both leave out texts that have a Canvas
 * above them.
 */
#include "platform/WorldLabels.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/TextLayout.h"

namespace platform {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

WorldLabels::WorldLabels() = default;
WorldLabels::~WorldLabels() = default;

// The steps ascend, so the first one not below `pixels` is the least: 21 gives 24, and 20 stays
// 20. Anything above 56 gets 56, which would need scaling up; Append clamps to kMaxPixels first,
// so it only ever scales down.
int WorldLabels::SnappedSize(float pixels) {
    for (const int step : kSizeSteps)
        if (static_cast<float>(step) >= pixels) return step;
    return kSizeSteps[std::size(kSizeSteps) - 1];
}

UiTexturePtr WorldLabels::glyphTexture() const {
    return text_ ? text_->atlas().texture() : nullptr;
}

// Unlike Append, this tests neither enabled nor active state, nor whether a camera sees the label.
// With no world text, `out` is left empty and no TextLayout is made.
void WorldLabels::Prepare(engine::Engine& engine, const std::vector<std::string>& wordings, UiDrawList& out) {
    out.Clear();
    std::vector<const engine::Font*> fonts;
    std::vector<std::string> texts = wordings;
    for (engine::Text* label : engine::ComponentsOfType<engine::Text>(engine.registry())) {
        if (label->gameObject().GetComponentInParent<engine::Canvas>()) continue;
        // Fonts are compared by pointer, the same pointer Append passes on, so each is warmed once
        // however many labels share it.
        if (std::find(fonts.begin(), fonts.end(), label->font.get()) == fonts.end())
            fonts.push_back(label->font.get());
        if (!label->text.empty()) texts.push_back(label->text);
    }
    if (fonts.empty()) return;
    if (!text_) text_ = std::make_unique<TextLayout>();
    // The layouts themselves are dropped; what counts is the glyphs they leave in the atlas. The
    // work is the product of the three loops: 2 fonts, 8 steps and 10 texts make 160 layouts.
    for (const engine::Font* font : fonts)
        for (const int step : kSizeSteps)
            for (const std::string& t : texts) text_->Layout(t, step, font);
    UiQuad q;
    q.texture = text_->atlas().texture();
    out.quads.push_back(q);
}

void WorldLabels::Prepend(engine::Engine& engine, int width, int height, UiDrawList& list) {
    scratch_.clear();
    // Read before Append, so that any growth during this pass shows as a changed count. Without a
    // layout yet the count starts from 0.
    const int grown = text_ ? text_->atlas().growCount() : 0;
    Append(engine, width, height, scratch_);
    // A grown atlas moves the texture coordinates of glyphs placed before it grew.
    if (text_ && text_->atlas().growCount() != grown) {
        scratch_.clear();
        Append(engine, width, height, scratch_);
    }
    if (!scratch_.empty()) list.quads.insert(list.quads.begin(), scratch_.begin(), scratch_.end());
}

void WorldLabels::Append(engine::Engine& engine, int width, int height, std::vector<UiQuad>& out) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam || width <= 0 || height <= 0) return;
    // The camera's rect is in fractions of the screen; from here on the viewport is in pixels.
    const float vx = cam->rect.x * static_cast<float>(width), vy = cam->rect.y * static_cast<float>(height);
    const float vw = cam->rect.width * static_cast<float>(width),
                vh = cam->rect.height * static_cast<float>(height);
    if (vw <= 0.f || vh <= 0.f) return;
    // Cotangent of half the vertical field of view: about 1.732 at 60 degrees. It turns height
    // over depth into the -1 to 1 range of the viewport.
    const float f = 1.f / std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    const float aspect = vw / vh;
    const engine::Transform& eye = cam->transform();
    // A camera drawn after the main one hides the labels under its viewport (the skin showcase).
    std::vector<engine::UiRect> covers;
    bool afterMain = false;
    for (const engine::Camera* c : engine::Camera::AllInOrder()) {
        // The flag is raised only after this test, so cameras up to and including the main one add
        // no cover.
        if (afterMain && c != cam)
            covers.push_back({{c->rect.x * static_cast<float>(width), c->rect.y * static_cast<float>(height)},
                              {(c->rect.x + c->rect.width) * static_cast<float>(width),
                               (c->rect.y + c->rect.height) * static_cast<float>(height)}});
        afterMain = afterMain || c == cam;
    }

    for (engine::Text* label : engine::ComponentsOfType<engine::Text>(engine.registry())) {
        if (!label->enabled() || label->text.empty()) continue;
        const engine::GameObject& owner = label->gameObject();
        if (!owner.activeInHierarchy() || owner.GetComponentInParent<engine::Canvas>()) continue;
        if ((cam->cullingMask & engine::Layers::Bit(owner.layer())) == 0) continue;
        // In the camera's space z is the depth ahead of it. The clip test must come before the
        // divisions below, which need a depth above zero.
        const Vec3 local = eye.InverseTransformPoint(owner.transform().position());
        if (local.z <= cam->nearClip || local.z >= cam->farClip) continue;
        const float nx = local.x / local.z * f / aspect, ny = local.y / local.z * f;
        // The margin beyond 1 keeps a label whose middle is just off the viewport but whose
        // letters may still reach into it.
        if (std::abs(nx) > 1.2f || std::abs(ny) > 1.2f) continue;
        const Vec2 at{vx + (nx * 0.5f + 0.5f) * vw, vy + (ny * 0.5f + 0.5f) * vh};
        const float worldHeight =
            label->fontSize * kWorldHeightPerFontUnit * std::abs(owner.transform().lossyScale().y);
        // A font size of 36 at scale 1 stands 0.36 high; at depth 10, with a 60 degree view 1170
        // pixels high, that is about 36.5 pixels. It is then laid out at step 40 and shrunk by
        // about 0.91.
        const float pixels = std::clamp(worldHeight * f * vh * 0.5f / local.z, kMinPixels, kMaxPixels);
        // Left out whole if any of it would reach under such a camera's picture.
        const engine::UiRect reach{at - Vec2(pixels * 3.f, pixels * 0.7f),
                                   at + Vec2(pixels * 3.f, pixels * 0.7f)};
        // The comparisons are strict, so a label that merely touches a cover's edge is still
        // drawn.
        if (std::any_of(covers.begin(), covers.end(), [&](const engine::UiRect& r) {
                return reach.min.x < r.max.x && reach.max.x > r.min.x && reach.min.y < r.max.y &&
                       reach.max.y > r.min.y;
            }))
            continue;
        Vec4 color = label->drawColor();
        if (color.a <= 0.f) continue;
        if (!text_) text_ = std::make_unique<TextLayout>();
        // Laid at the step, then scaled about the label's middle down to its own size.
        const int size = SnappedSize(pixels);
        const float k = pixels / static_cast<float>(size);
        const Vec2 half = Vec2{8.f, 1.f} * static_cast<float>(size);
        // `out` may already hold earlier labels' quads; the scaling and outline below must touch
        // only those from here on.
        const std::size_t first = out.size();
        text_->AppendQuads(label->text, size, engine::TextAnchor::MiddleCenter,
                           engine::UiRect{at - half, at + half}, color, out, -1, label->font.get());
        for (std::size_t i = first; i < out.size(); ++i) {
            out[i].min = at + (out[i].min - at) * k;
            out[i].max = at + (out[i].max - at) * k;
        }
        const std::size_t glyphs = out.size() - first;
        // The outline: the same glyphs shifted four ways, drawn first.
        const float o = std::max(1.f, pixels * 0.07f);
        const Vec4 outline{0.08f, 0.12f, 0.22f, 0.75f * color.a};
        // Opens the gap in front of this label's glyphs, which move up by four times their number.
        // With 5 glyphs, 20 outline quads come first and the 5 originals follow, so the fill is
        // drawn over its outline.
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(first), 4 * glyphs, UiQuad{});
        std::size_t n = first;
        for (const Vec2 d : {Vec2{o, 0.f}, Vec2{-o, 0.f}, Vec2{0.f, o}, Vec2{0.f, -o}})
            for (std::size_t i = 0; i < glyphs; ++i, ++n) {
                // Copying the whole quad keeps its texture and coordinates; only the place and
                // colour then differ.
                out[n] = out[first + 4 * glyphs + i];
                out[n].min += d;
                out[n].max += d;
                out[n].color = outline;
            }
    }
}

}  // namespace platform
