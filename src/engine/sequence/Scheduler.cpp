#include "engine/sequence/Scheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"

namespace engine {

namespace {
// Waits end when the clock reaches their end within this much, so that sums of frame times that
// should land on the mark (18 frames of 1/60 s for 0.3 s) do.
constexpr double kTimeSlack = 1e-7;
}  // namespace

Scheduler::~Scheduler() {
    StopEverything();
    Collect();
}

SequenceRef Scheduler::Start(Component& owner, Sequence sequence) {
    if (!sequence.valid() || sequence.done()) return {};
    auto run = std::make_shared<SequenceRun>();
    owner.startedSequences_ = true;
    run->owner = Ref<Component>(owner);
    run->ownerAddress = &owner;
    run->top = sequence.handle_;
    sequence.handle_.promise().run = run.get();
    run->root = std::move(sequence);
    runs_.push_back(run);
    SequenceRef ref{run};
    Resume(*run);  // Up to its first wait, as part of the call that started it.
    return ref;
}

void Scheduler::Stop(const SequenceRef& ref) {
    if (auto run = ref.run_.lock()) run->stopped = true;
}

void Scheduler::StopAll(const Component& owner) {
    // Most components that go inactive never started one, and this is asked for each of them.
    if (!owner.startedSequences_) return;
    for (auto& run : runs_)
        if (run->ownerAddress == &owner) run->stopped = true;
}

void Scheduler::StopEverything() {
    for (auto& run : runs_) run->stopped = true;
}

// Asked of every run on every pass: kept in the loop.
[[gnu::always_inline]] inline bool Scheduler::Due(const SequenceRun& run, bool fixedPass) const {
    using K = SequenceRun::WaitKind;
    if (fixedPass) return run.wait == K::FixedStep;
    switch (run.wait) {
        case K::None:
            return false;
        case K::GameTime:
            return clock_.time + kTimeSlack >= run.until;
        case K::RealTime:
            return clock_.unscaledTime + kTimeSlack >= run.until;
        case K::Frame:
            return clock_.frameCount > run.frame;
        case K::FixedStep:
            return false;
        case K::Condition:
            return clock_.frameCount > run.frame && run.condition();
        case K::Other: {
            auto other = run.other.lock();
            return !other || other->finished || other->stopped;
        }
    }
    return false;
}

void Scheduler::Resume(SequenceRun& run) {
    run.wait = SequenceRun::WaitKind::None;
    run.condition = nullptr;
    ++resumeDepth_;
    run.top.resume();
    --resumeDepth_;
}

void Scheduler::Pass(bool fixedPass) {
    // Index loop: starting a sequence appends to runs_, which may reallocate.
    const std::size_t n = runs_.size();
    for (std::size_t i = 0; i < n; ++i) {
        SequenceRun* run = runs_[i].get();
        if (run->finished || run->stopped) continue;
        if (!run->owner) {
            run->stopped = true;  // Its component is gone: the rest of the sequence is lost.
            continue;
        }
        if (!Due(*run, fixedPass)) continue;
        // What it starts may move the list but not the run, which only Collect frees, and never while
        // anything is being resumed.
        Resume(*run);
    }
}

void Scheduler::Tick() {
    Pass(false);
}
void Scheduler::TickFixed() {
    Pass(true);
}

void Scheduler::Collect() {
    if (resumeDepth_ > 0) return;  // Never free a frame that is on the stack.
    // Those before the first that ended stay where they are; most frames none ended.
    auto over = [](const auto& r) { return r->finished || r->stopped; };
    const auto first = std::find_if(runs_.begin(), runs_.end(), over);
    if (first == runs_.end()) return;
    // Move the dead runs out first: destroying a frame can run destructors that start new sequences.
    // The live ones keep their order, and the dead ones go in theirs.
    std::vector<std::shared_ptr<SequenceRun>> dead;
    auto kept = first;
    for (auto it = first; it != runs_.end(); ++it) {
        if (over(*it)) {
            dead.push_back(std::move(*it));
            continue;
        }
        if (kept != it) *kept = std::move(*it);
        ++kept;
    }
    runs_.erase(kept, runs_.end());
    dead.clear();
}

std::size_t Scheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(runs_.begin(), runs_.end(), [](const auto& r) { return !r->finished && !r->stopped; }));
}

}  // namespace engine
