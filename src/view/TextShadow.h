#pragma once
// TextShadow: a darker copy of a text drawn just behind it (an earlier sibling, offset a little), so a
// title stands out against the bright course. Every frame it takes the text's words, size,
// alignment and font, and shows nothing while the text is hidden.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace snowbridge {

class TextShadow : public engine::Component {
  public:
    engine::Ref<engine::Text> source;

    bool viewOnly() const override { return true; }

  protected:
    void LateUpdate() override;
};

}  // namespace snowbridge
