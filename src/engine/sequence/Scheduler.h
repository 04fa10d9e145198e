#pragma once
// Scheduler: resumes started sequences at their points in the frame.
//
// Game-time, real-time, next-frame and condition waits are resumed once a frame (after the
// per-frame updates); fixed-step waits after each fixed step's physics. Sequences started while the
// scheduler is resuming others are first looked at in the next pass, so nothing runs twice in one.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {

struct Clock;

struct SequenceRun {
    enum class WaitKind { None, GameTime, RealTime, Frame, FixedStep, Condition, Other };

    // What each pass reads of every run comes first, together.
    bool finished = false;
    bool stopped = false;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::int64_t frame = 0;
    const Component* ownerAddress = nullptr;  // For matching only, never dereferenced.
    std::coroutine_handle<> top;              // The innermost frame, the one to resume.
    Sequence root;                            // Owns the outermost frame (and through it every nested one).
    Ref<Component> owner;
    std::function<bool()> condition;
    std::weak_ptr<SequenceRun> other;
};

class Scheduler {
  public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    SequenceRef Start(Component& owner, Sequence sequence);
    void Stop(const SequenceRef& run);
    void StopAll(const Component& owner);
    void StopEverything();

    // Resumes the frame waits that are due.
    void Tick();
    // Resumes the sequences waiting for a fixed step.
    void TickFixed();
    // Frees the frames of finished and dropped sequences.
    void Collect();

    std::size_t runningCount() const;
    const Clock& clock() const { return clock_; }

  private:
    bool Due(const SequenceRun& run, bool fixedPass) const;
    void Resume(SequenceRun& run);
    void Pass(bool fixedPass);

    const Clock& clock_;
    std::vector<std::shared_ptr<SequenceRun>> runs_;
    int resumeDepth_ = 0;
};

}  // namespace engine
