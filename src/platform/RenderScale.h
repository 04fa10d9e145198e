#pragma once
// RenderScale: picks the fraction of the screen's resolution the 3D view is drawn at, from how long
// frames take, so a slow machine keeps its frame rate on a large screen. The UI is always drawn at
// full resolution; only the picture of the course gets coarser.
//
// It looks at the median of the last second of frames: over the budget it steps down to the notch
// whose smaller picture would bring it within (at least one), well under it (with room for the bigger
// picture) it steps back up one; after a change it waits a second before judging again, so it does not
// flicker between two notches. A pinned scale never moves.
#include <optional>

#include "engine/util/FrameTimes.h"

namespace platform {

class RenderScale {
  public:
    static constexpr float kSteps[] = {1.f, 0.85f, 0.75f, 0.65f, 0.55f, 0.5f};
    static constexpr double kBudgetMs = 13.0;  // Leaves room in a 60 Hz frame for the game's step.
    static constexpr int kFramesToJudge = 60;

    explicit RenderScale(std::optional<float> pinned = std::nullopt);

    // Records the time one frame took to make (its step, its drawing, not the wait for the next one).
    void AddFrame(double ms);
    float scale() const;
    bool pinned() const { return pinned_.has_value(); }

  private:
    std::optional<float> pinned_;
    int step_ = 0;
    int framesSinceChange_ = 0;
    engine::FrameTimes times_{kFramesToJudge};
};

}  // namespace platform
