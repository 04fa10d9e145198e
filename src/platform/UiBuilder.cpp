#include "platform/UiBuilder.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace platform {

void UiBuilder::Build(UiDrawList& out) const {
    out.Clear();
    for (engine::Canvas* canvas : engine::Canvas::AllInOrder()) {
        for (engine::Graphic* g : canvas->GraphicsInOrder()) {
            const auto* image = dynamic_cast<engine::Image*>(g);
            const auto* rt = g->GetComponent<engine::RectTransform>();
            if (!image || !rt) continue;
            const engine::Vec4 color = image->drawColor();
            if (color.a <= 0.f) continue;
            const engine::UiRect whole = canvas->ToScreen(rt->rect());
            const engine::UiRect part = image->FilledPart(whole);
            if (part.size().x <= 0.f || part.size().y <= 0.f) continue;
            UiQuad q;
            q.min = part.min;
            q.max = part.max;
            q.color = color;
            out.quads.push_back(q);
        }
    }
}

}  // namespace platform
