#pragma once
// LaneGuides: two low solid walls at the far end of an ordinary island that lead the player to the
// mouth of their own bridge. Only that lane is ground for the player past the island's end; without
// them a player running straight ahead, or along a side, meets the end beside the lane and stays
// there pushing. Each wall runs at `angle` degrees off the island's width, from a side of the island
// to the edge of the lane, so pushing ahead against it slides the player along it to the lane.
// Computer racers ride their path tweens through them. Built once the course knows the lanes.
#include "engine/core/Component.h"

namespace snowbridge {

class LaneGuides : public engine::Component {
  public:
    float width = 20.f;  // The island's width (x) and length (z) in its own space.
    float length = 16.f;
    float laneWidth = 3.2f;  // The width of a bridge.
    float angle = 35.f;      // Degrees off the island's width.
    float thickness = 0.4f;
    float height = 3.f;

    // Walls leading to the lane whose middle is at `laneX` in the island's own space.
    void Build(float laneX);

  protected:
    void Start() override;
};

}  // namespace snowbridge
