#pragma once
// RaceProgressBar: a track in the in-race header with a dot for each racer in its lane's colour, the
// player's bigger and ringed, each as far along the track as its racer is along the course, from the
// first island's start to the end island's. Dots are made on the first frame of a race, once the
// racers have their ids.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace snowbridge {

class CharacterBase;

class RaceProgressBar : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> track;
    float dotSize = 40.f;
    float playerDotSize = 58.f;

    // How far along the course a point at `z` is, 0 at `startZ`, 1 at `endZ`, clamped.
    static float Progress(float z, float startZ, float endZ);

    struct Dot {
        engine::Ref<CharacterBase> racer;
        engine::Ref<engine::RectTransform> rect;
        bool isPlayer = false;
    };
    const std::vector<Dot>& dots() const { return dots_; }

  protected:
    void Update() override;

  private:
    bool MakeDots();
    std::vector<Dot> dots_;
};

}  // namespace snowbridge
