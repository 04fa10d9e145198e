/*
 * Records what a timed sequence is waiting for and moves control between nested coroutine frames.
 * Each wait stores its kind and any due point in the SequenceRun shared by the whole nest, along
 * with the frame to resume, then returns control to the resumer. Awaiting another sequence, or
 * ending one, switches frames directly, so top follows the innermost frame.
 */
#include "engine/sequence/Sequence.h"

#include <exception>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sequence/Scheduler.h"

namespace engine {

namespace {
SequenceRun& RunOf(Sequence::Handle h) {
    return *h.promise().run;
}
const Clock& CurrentClock() {
    return Engine::Current().clock();
}
}  // namespace

// A nested frame hands over straight to its parent, with top moved back first; the outermost one
// marks the run finished and returns to the resumer. The frame stays allocated until its Sequence
// destroys it.
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    if (p.parent) {
        p.run->top = p.parent;
        return p.parent;
    }
    if (p.run) p.run->finished = true;
    return std::noop_coroutine();
}

// Returning from here leads to the final suspend, so a parent goes on after its co_await as if the
// child had ended normally.
void Sequence::promise_type::unhandled_exception() {
    // Game code does not throw; if it does, the sequence ends and the log says why.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("timed sequence stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("timed sequence stopped by an unknown exception");
    }
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    // Without this test a self-move would destroy the frame and keep a handle to it.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    // Set before the child first runs, because its own waits reach the run through its promise.
    child.run = awaiting.promise().run;
    child.parent = awaiting;
    child.run->top = handle_;
    return handle_;
}

bool SequenceRef::running() const {
    auto run = run_.lock();
    return run && !run->finished && !run->stopped;
}

void SequenceRef::await_suspend(Sequence::Handle awaiting) const noexcept {
    SequenceRun& r = RunOf(awaiting);
    r.top = awaiting;
    r.wait = SequenceRun::WaitKind::Other;
    // Held weakly, so waiting does not keep the other run alive.
    r.other = run_;
}

void WaitForSeconds::await_suspend(Sequence::Handle awaiting) const noexcept {
    SequenceRun& r = RunOf(awaiting);
    r.top = awaiting;
    const Clock& c = CurrentClock();
    if (seconds <= 0.f) {
        // A zero wait still gives the frame back.
        r.wait = SequenceRun::WaitKind::Frame;
        r.frame = c.frameCount;
        return;
    }
    r.wait = SequenceRun::WaitKind::GameTime;
    // An absolute deadline: 0.5 seconds begun at time 10 gives 10.5.
    r.until = c.time + static_cast<double>(seconds);
}

void WaitForSecondsRealtime::await_suspend(Sequence::Handle awaiting) const noexcept {
    SequenceRun& r = RunOf(awaiting);
    r.top = awaiting;
    const Clock& c = CurrentClock();
    if (seconds <= 0.f) {
        r.wait = SequenceRun::WaitKind::Frame;
        r.frame = c.frameCount;
        return;
    }
    r.wait = SequenceRun::WaitKind::RealTime;
    r.until = c.unscaledTime + static_cast<double>(seconds);
}

void WaitForNextFrame::await_suspend(Sequence::Handle awaiting) const noexcept {
    SequenceRun& r = RunOf(awaiting);
    r.top = awaiting;
    r.wait = SequenceRun::WaitKind::Frame;
    r.frame = CurrentClock().frameCount;
}

void WaitForFixedStep::await_suspend(Sequence::Handle awaiting) const noexcept {
    SequenceRun& r = RunOf(awaiting);
    r.top = awaiting;
    r.wait = SequenceRun::WaitKind::FixedStep;
}

void WaitUntil::await_suspend(Sequence::Handle awaiting) const {
    SequenceRun& r = RunOf(awaiting);
    r.top = awaiting;
    r.wait = SequenceRun::WaitKind::Condition;
    // Copied into the run, so it can be tested without resuming the coroutine.
    r.condition = condition;
    r.frame = CurrentClock().frameCount;
}

}  // namespace engine
