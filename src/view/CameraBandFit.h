#pragma once
// CameraBandFit: keeps a full-screen panel inside the main camera's picture. On screens narrower than
// 1:2 the game camera draws in a band with empty strips above and below; a header laid out from the
// screen's top edge would sit across the band's edge. The panel's anchors follow the band instead.
#include "engine/core/Component.h"

namespace snowbridge {

class CameraBandFit : public engine::Component {
  protected:
    void Start() override { Fit(); }
    void OnEnable() override { Fit(); }

  private:
    void Fit();
};

}  // namespace snowbridge
