#pragma once
// ScrollLines: a column of lines taller than its box. It shows the lines that fit, from `first`, and a
// finger that went down inside the box scrolls them by dragging up or down. (The canvas draws no clip
// masks, so lines outside the window are switched off rather than cut.)
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace snowbridge {

class ScrollLines : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> lines;
    float lineHeight = 60.f;  // Canvas units.
    int visible = 8;
    int first = 0;

    int maxFirst() const;
    void ScrollTo(int line);

  protected:
    void OnEnable() override { Layout(); }
    void Update() override;

  private:
    void Layout();
    bool dragging_ = false;
    float startY_ = 0.f;
    int startFirst_ = 0;
};

}  // namespace snowbridge
