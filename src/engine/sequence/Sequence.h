#pragma once
// Timed sequences: C++20 coroutines that a component runs over many frames.
//
//   Sequence ie_Blink() {
//       co_await Wait(0.5f);              // half a second of game time
//       co_await WaitRealtime(1.f);       // one second of real time, even with time scale 0
//       co_await NextFrame();
//       co_await NextFixedStep();
//       co_await Until([&] { return ready; });
//       co_await ie_Other();              // runs another sequence to its end, then goes on
//   }
//   SequenceRef run = StartCoroutine(ie_Blink());
//
// A Sequence does nothing until it is started by a component or awaited by a running sequence. A
// started sequence belongs to its component: it is dropped, frame and all, when the component or its
// object is destroyed, when the object is deactivated, or when the component stops its sequences.
// Dropped sequences never run another step. All of this happens on the main thread.
#include <functional>
#include <memory>
#include <utility>

#include "engine/sequence/Coroutine.h"

namespace engine {

class Component;
struct SequenceRun;

class Sequence {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        SequenceRun* run = nullptr;  // The started sequence this frame belongs to, set before it runs.
        Handle parent;               // The frame that awaits this one, if any.

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a sequence from another one runs it in place.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

  private:
    friend class Scheduler;
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// A checked handle to a started sequence; empty once it has finished or been dropped.
class SequenceRef {
  public:
    SequenceRef() = default;
    explicit SequenceRef(std::weak_ptr<SequenceRun> run) : run_(std::move(run)) {}
    // True while the sequence has steps left to run.
    bool running() const;
    explicit operator bool() const { return running(); }
    void reset() { run_.reset(); }
    friend bool operator==(const SequenceRef& a, const SequenceRef& b) {
        return !a.run_.owner_before(b.run_) && !b.run_.owner_before(a.run_);
    }

    // Awaiting a SequenceRef waits until that sequence has finished or been dropped.
    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Sequence::Handle awaiting) const noexcept;
    void await_resume() const noexcept {}

  private:
    friend class Scheduler;
    std::weak_ptr<SequenceRun> run_;
};

// Waits. Each is an awaitable to be used with co_await inside a Sequence.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle awaiting) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle awaiting) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle awaiting) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle awaiting) const noexcept;
    void await_resume() const noexcept {}
};

// Checked once a frame, first in the frame after the wait began; a condition that already holds does
// not wait at all.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle awaiting) const;
    void await_resume() const noexcept {}
};

inline WaitForSeconds Wait(float seconds) {
    return {seconds};
}
inline WaitForSecondsRealtime WaitRealtime(float seconds) {
    return {seconds};
}
inline WaitForNextFrame NextFrame() {
    return {};
}
inline WaitForFixedStep NextFixedStep() {
    return {};
}
inline WaitUntil Until(std::function<bool()> condition) {
    return {std::move(condition)};
}

}  // namespace engine
