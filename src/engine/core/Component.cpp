/*
 * Forwards a component's identity queries to its owning object, and its state changes and timed
 * sequences to the current engine's registry and scheduler. The forwarding dereferences owner_, so
 * the component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sequence/Scheduler.h"

namespace engine {

namespace detail {
void ReportDeadHandle(const char* what) {
    std::string text = std::string("use of a destroyed object through a handle (") + what + ")";
    Debug::LogError(text);
    throw DeadHandleError(text);
}
}  // namespace detail

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}
const std::string& Component::tag() const {
    return owner_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return owner_->CompareTag(t);
}

// Reached from the base per-frame calls, so the first one a component does not override is also
// its last. An override that calls the base version is dropped from that list as well.
void Component::NoteUnused(std::uint8_t bit) {
    unused_ |= bit;
    Engine::Current().registry().Drop(*this, bit);
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the registry is told, because Wake reads enabled_ before it runs OnEnable.
    enabled_ = enabled;
    ComponentRegistry& reg = Engine::Current().registry();
    if (enabled)
        reg.Wake(*this);
    else
        reg.Disable(*this);
}

SequenceRef Component::StartCoroutine(Sequence sequence) {
    // enabled_ is not tested: a disabled component on an active object may still start sequences.
    if (!owner_->activeInHierarchy() || destroying_) {
        Debug::LogError("timed sequence not started: '" + owner_->name() +
                        "' is inactive or being destroyed");
        return {};
    }
    return Engine::Current().scheduler().Start(*this, std::move(sequence));
}

void Component::StopCoroutine(const SequenceRef& run) {
    Engine::Current().scheduler().Stop(run);
}
void Component::StopAllCoroutines() {
    Engine::Current().scheduler().StopAll(*this);
}

}  // namespace engine
