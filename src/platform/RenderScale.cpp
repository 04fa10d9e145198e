#include "platform/RenderScale.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {
constexpr int kStepCount = static_cast<int>(std::size(RenderScale::kSteps));
}  // namespace

RenderScale::RenderScale(std::optional<float> pinned) : pinned_(pinned) {}

float RenderScale::scale() const {
    return pinned_ ? *pinned_ : kSteps[step_];
}

void RenderScale::AddFrame(double ms) {
    if (pinned_) return;
    times_.Add(ms);
    if (++framesSinceChange_ < kFramesToJudge) return;
    const double median = times_.median();
    int next = step_;
    if (median > kBudgetMs && step_ + 1 < kStepCount) {
        // The cost of the picture grows with its area: down at least a notch, and on to the first whose
        // area would bring the frame within the budget, so a big screen on a slow machine gets there in
        // a second or two rather than a notch a second. What does not shrink with the picture (the UI,
        // the game's step) may leave it over still, and the next second takes it on.
        const float now = kSteps[step_];
        ++next;
        while (next + 1 < kStepCount && median * (kSteps[next] * kSteps[next]) / (now * now) > kBudgetMs)
            ++next;
    } else if (step_ > 0) {
        // The cost of the picture grows with its area: step up only if the bigger one would still fit.
        const double grow = (kSteps[step_ - 1] * kSteps[step_ - 1]) / (kSteps[step_] * kSteps[step_]);
        if (median * grow < kBudgetMs * 0.8) --next;
    }
    if (next != step_) {
        step_ = next;
        framesSinceChange_ = 0;
        times_.Clear();
    }
}

}  // namespace platform
