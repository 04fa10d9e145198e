#pragma once
// A list of listeners that a UI control calls, in the order they were added.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
  public:
    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        // A copy, so a listener that adds or clears listeners does not disturb this call.
        const auto listeners = listeners_;
        for (const auto& l : listeners) l(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace engine
