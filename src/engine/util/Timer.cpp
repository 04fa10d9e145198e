#include "engine/util/Timer.h"

#include "engine/core/Component.h"

namespace engine::Timer {

namespace {
// Parameters are copied into the coroutine frame, so nothing here outlives the caller's stack.
Sequence RunAfter(float delay, std::function<void()> task) {
    co_await Wait(delay);
    if (task) task();
}
}  // namespace

SequenceRef Schedule(Component& owner, float delay, std::function<void()> task) {
    return owner.StartCoroutine(RunAfter(delay, std::move(task)));
}

}  // namespace engine::Timer
