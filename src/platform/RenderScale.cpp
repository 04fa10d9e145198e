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
