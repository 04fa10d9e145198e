#pragma once
// Event<Args...>: a multicast callback. Listeners are called in the order they were added; Add hands
// back a handle that Remove takes. A listener removed while the event is being raised (by itself or by
// an earlier listener) is not called any more; one added meanwhile waits for the next time. Raising an
// event nobody listens to does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;
    using Handle = std::uint64_t;  // 0 is no listener.

    Handle Add(Listener listener) {
        auto entry = std::make_shared<Entry>();
        entry->handle = ++lastHandle_;
        entry->listener = std::move(listener);
        entries_.push_back(std::move(entry));
        return lastHandle_;
    }
    void Remove(Handle handle) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->handle != handle) continue;
            (*it)->removed = true;
            entries_.erase(it);
            return;
        }
    }
    void Clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    void Invoke(Args... args) const {
        const auto entries = entries_;
        for (const auto& e : entries)
            if (!e->removed) e->listener(args...);
    }
    std::size_t listenerCount() const { return entries_.size(); }

  private:
    struct Entry {
        Handle handle = 0;
        Listener listener;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Handle lastHandle_ = 0;
};

}  // namespace engine
