#include "engine/tween/TweenManager.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Serial numbers are never reused, not even by a later engine, so an old handle never matches.
std::uint64_t g_nextSerial = 1;

// Counts a running pass, so that no slot is recycled under it.
struct DepthGuard {
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& depth_;
};

}  // namespace

template <class Fn>
bool TweenManager::Guarded(TweenState& t, Fn&& fn) {
    // Game code does not throw; if it does, the tween ends and the log says why.
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("tween stopped by an exception: ") + e.what());
        Drop(t);
        return false;
    } catch (...) {
        Debug::LogError("tween stopped by an unknown exception");
        Drop(t);
        return false;
    }
    if (!t.alive) return false;
    if (!t.TargetsAlive()) {
        Drop(t);
        return false;
    }
    return true;
}

Tween TweenManager::Create(TweenKind kind, Object* target, TweenState*& state) {
    std::uint32_t slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenState& t = slots_[slot];
    t.serial = g_nextSerial++;
    t.alive = true;
    t.kind = kind;
    if (target) {
        t.target = Ref<Object>(target);
        t.hasTarget = true;
    }
    order_.push_back(slot);
    state = &t;
    return Tween(slot, t.serial);
}

TweenState* TweenManager::Find(const Tween& tween) {
    if (tween.serial_ == 0 || tween.slot_ >= slots_.size()) return nullptr;
    TweenState& t = slots_[tween.slot_];
    return t.alive && t.serial == tween.serial_ ? &t : nullptr;
}

void TweenManager::Update(float dt, float unscaledDt) {
    {
        DepthGuard guard(depth_);
        // Tweens added from callbacks during this pass lie beyond `count`: they wait for the next frame.
        const std::size_t count = order_.size();
        for (std::size_t i = 0; i < count; ++i) {
            TweenState& t = slots_[order_[i]];
            if (t.alive) Advance(t, t.ignoreTimeScale ? unscaledDt : dt);
        }
    }
    Compact();
}

void TweenManager::Advance(TweenState& t, float dt) {
    if (!t.TargetsAlive()) {
        Drop(t);
        return;
    }
    if (dt <= 0.f) return;
    if (!t.started) {
        t.delayElapsed += dt;
        if (t.delayElapsed < t.delay) return;
        dt = t.delayElapsed - t.delay;
        if (!Begin(t)) return;
    }

    bool finished = false;
    if (t.duration <= 0.f) {
        // Nothing to play: at the end at once, and for ever at the end when it loops for ever.
        finished = t.loops > 0;
    } else {
        t.loopTime += dt;
        if (t.loopTime >= t.duration) {
            const double whole =
                std::floor(static_cast<double>(t.loopTime) / static_cast<double>(t.duration));
            const auto passed = static_cast<std::int64_t>(whole);
            if (t.loops > 0 && t.completedLoops + passed >= t.loops) {
                finished = true;
            } else {
                t.completedLoops += passed;
                t.loopTime = static_cast<float>(static_cast<double>(t.loopTime) -
                                                whole * static_cast<double>(t.duration));
                if (t.loopTime < 0.f || t.loopTime >= t.duration) t.loopTime = 0.f;
            }
        }
    }

    bool backwards = false;
    float progress = 1.f;
    if (finished) {
        t.completedLoops = t.loops;
        progress = FinalProgress(t, backwards);
    } else if (t.duration > 0.f) {
        progress = t.loopTime / t.duration;
        backwards = t.loopType == LoopType::Yoyo && t.completedLoops % 2 == 1;
        if (backwards) progress = 1.f - progress;
    }
    if (!Guarded(t, [&] { t.Apply(progress, backwards); })) return;
    if (!Fire(t, &TweenState::onUpdate)) return;
    if (finished) Finish(t);
}

bool TweenManager::Begin(TweenState& t) {
    if (!Guarded(t, [&] { t.CaptureStart(); })) return false;
    t.started = true;
    return Fire(t, &TweenState::onStart);
}

float TweenManager::FinalProgress(const TweenState& t, bool& backwards) {
    // A tween that loops for ever ends at the end of the loop it is in.
    const std::int64_t last = t.loops > 0 ? t.loops - 1 : t.completedLoops;
    backwards = t.loopType == LoopType::Yoyo && last % 2 == 1;
    return backwards ? 0.f : 1.f;
}

void TweenManager::Finish(TweenState& t) {
    t.completing = true;
    if (!Fire(t, &TweenState::onComplete)) return;
    Discard(t);
}

void TweenManager::Complete(TweenState& t) {
    if (t.completing) {
        Discard(t);
        return;
    }
    if (!t.TargetsAlive()) {
        Drop(t);
        return;
    }
    if (!t.started && !Begin(t)) return;
    if (t.loops > 0) t.completedLoops = t.loops;
    bool backwards = false;
    const float progress = FinalProgress(t, backwards);
    if (!Guarded(t, [&] { t.Apply(progress, backwards); })) return;
    Finish(t);
}

void TweenManager::Discard(TweenState& t) {
    if (!t.alive) return;
    t.alive = false;
    ++deaths_;
    Fire(t, &TweenState::onKill);
}

void TweenManager::Drop(TweenState& t) {
    // Counted, so that the next compaction takes the tween out of the order and frees its slot.
    if (t.alive) ++deaths_;
    t.alive = false;
}

bool TweenManager::Fire(TweenState& t, std::function<void()> TweenState::*callback) {
    if (!(t.*callback)) return t.alive;
    DepthGuard guard(depth_);
    // The callback is moved out while it runs, so that setting a new one from inside it cannot
    // destroy the one that is running.
    std::function<void()> fn = std::move(t.*callback);
    t.*callback = nullptr;
    const bool alive = Guarded(t, fn);
    if (!(t.*callback)) t.*callback = std::move(fn);
    return alive;
}

void TweenManager::Kill(const Tween& tween, bool complete) {
    TweenState* t = Find(tween);
    if (!t) return;
    if (!t->TargetsAlive())
        Drop(*t);
    else if (complete)
        Complete(*t);
    else
        Discard(*t);
}

template <class Pick>
int TweenManager::KillWhere(bool complete, Pick&& pick) {
    int killed = 0;
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& t = slots_[order_[i]];
        if (!t.alive || !pick(t)) continue;
        ++killed;
        if (!t.TargetsAlive())
            Drop(t);
        else if (complete)
            Complete(t);
        else
            Discard(t);
    }
    return killed;
}

int TweenManager::KillTarget(const Object& target, bool complete) {
    return KillWhere(complete,
                     [&target](const TweenState& t) { return t.hasTarget && t.target.get() == &target; });
}

int TweenManager::KillAll(bool complete) {
    return KillWhere(complete, [](const TweenState&) { return true; });
}

bool TweenManager::IsTweening(const Object& target) const {
    for (std::uint32_t slot : order_) {
        const TweenState& t = slots_[slot];
        if (t.alive && t.hasTarget && t.target.get() == &target && t.TargetsAlive()) return true;
    }
    return false;
}

std::size_t TweenManager::activeCount() const {
    std::size_t n = 0;
    for (std::uint32_t slot : order_) {
        const TweenState& t = slots_[slot];
        if (t.alive && t.TargetsAlive()) ++n;
    }
    return n;
}

void TweenManager::Compact() {
    if (depth_ > 0 || deaths_ == 0) return;
    deaths_ = 0;
    std::size_t kept = 0;
    for (std::uint32_t slot : order_) {
        if (slots_[slot].alive)
            order_[kept++] = slot;
        else
            dead_.push_back(slot);
    }
    order_.resize(kept);
    DepthGuard guard(depth_);
    // Freeing a callback runs the destructors of what it captured, which may start a tween: a slot
    // goes on the free list only once it is empty.
    for (std::size_t i = 0; i < dead_.size(); ++i) {
        slots_[dead_[i]].Reset();
        free_.push_back(dead_[i]);
    }
    dead_.clear();
}

void TweenManager::Clear() {
    for (std::uint32_t slot : order_) Drop(slots_[slot]);
    if (depth_ > 0) {
        Debug::LogError("TweenManager::Clear while tweens are running: dropped them, storage kept");
        return;
    }
    // What the callbacks captured is destroyed last, after the manager is empty again.
    std::deque<TweenState> old = std::move(slots_);
    slots_.clear();
    order_.clear();
    free_.clear();
    dead_.clear();
    deaths_ = 0;
}

}  // namespace engine
