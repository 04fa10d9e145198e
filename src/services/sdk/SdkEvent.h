#pragma once
// An event an SDK raises: handlers subscribed in order, all called on each raise. A handler that
// subscribes or clears during a raise does not disturb that raise.
#include <functional>
#include <utility>
#include <vector>

namespace snowbridge::sdk {

template <class... Args>
class SdkEvent {
  public:
    void Subscribe(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    void Raise(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& h : handlers) h(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace snowbridge::sdk
