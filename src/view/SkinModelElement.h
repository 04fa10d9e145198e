#pragma once
// SkinModelElement: the skin on the showcase stage answers a tap: it strikes the winner's pose for a
// moment, with the win jingle, and then runs on as before.
#include "engine/sequence/Sequence.h"
#include "input/Element.h"

namespace snowbridge {

class SkinModelElement : public Element {
  public:
    // The animator's stage of the winner's cheer, and how long the pose is held.
    static constexpr int kCheerStage = 11;
    static constexpr float kCheerSeconds = 1.2f;

    void Action() override;

  private:
    engine::Sequence ie_BackToShow();
    engine::SequenceRef back_;
};

}  // namespace snowbridge
