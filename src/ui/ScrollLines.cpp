/*
 * Keeps a window of `visible` lines starting at `first`. Update turns a drag into a line number,
 * ScrollTo clamps it, and Layout switches lines on or off and places them. Changes to the list or
 * to the public fields show only after the next Layout.
 */
#include "ui/ScrollLines.h"

#include <algorithm>
#include <cmath>

#include "engine/input/PointerInput.h"
#include "engine/ui/RectTransform.h"

namespace snowbridge {

int ScrollLines::maxFirst() const {
    // With 12 lines and 8 visible the last start is 4; a list shorter than the window gives 0, not
    // a negative number.
    return std::max(0, static_cast<int>(lines.size()) - visible);
}

void ScrollLines::ScrollTo(int line) {
    first = std::clamp(line, 0, maxFirst());
    Layout();
}

void ScrollLines::Layout() {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        engine::GameObject* line = lines[i].get();
        if (!line) continue;
        const int row = static_cast<int>(i) - first;
        const bool shown = row >= 0 && row < visible;
        if (line->activeSelf() != shown) line->SetActive(shown);
        // Rows are placed by their centres: at a line height of 60, row 0 is at -30 and row 1 at
        // -90.
        if (auto* rect = line->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {rect->anchoredPosition.x,
                                      -lineHeight * (static_cast<float>(row) + 0.5f)};
    }
}

void ScrollLines::Update() {
    const engine::Vec3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        const auto* rect = GetComponent<engine::RectTransform>();
        dragging_ = rect && rect->screenRect().Contains({pointer.x, pointer.y});
        startY_ = pointer.y;
        startFirst_ = first;
    }
    if (dragging_ && engine::Input::GetMouseButton(0)) {
        const engine::UiRect box = GetComponent<engine::RectTransform>()->screenRect();
        // Screen units for one line, with both divisors kept at 1 or more. A box 480 high showing
        // 8 lines gives 60, so a drag of 100 up rounds from 1.67 to 2 lines, counted from where
        // the press began so that rounding does not build up.
        const float perLine = (box.max.y - box.min.y) / static_cast<float>(std::max(visible, 1));
        // Dragging up brings the later lines into view.
        const int moved = static_cast<int>(std::lround((pointer.y - startY_) / std::max(perLine, 1.f)));
        if (startFirst_ + moved != first) ScrollTo(startFirst_ + moved);
    }
    if (!engine::Input::GetMouseButton(0)) dragging_ = false;
}

}  // namespace snowbridge
