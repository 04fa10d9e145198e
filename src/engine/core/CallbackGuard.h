#pragma once
// CallbackGuard: the one failure policy for code the engine calls on a component's behalf (Awake,
// OnEnable, Start, the per-frame and fixed-step calls, OnDisable, trigger calls, device events, UI
// handlers). An exception escaping such a call is logged as an error naming the call, the
// component's type and its object; the component is disabled and the frame goes on. An exception
// from OnDestroy is logged alone: the component is going anyway.
#include <utility>

namespace engine {

class Component;

class CallbackGuard {
  public:
    template <class Fn>
    static void Run(Component& c, const char* call, Fn&& fn) {
        try {
            std::forward<Fn>(fn)();
        } catch (...) {
            Failed(c, call, true);
        }
    }
    // Logs without disabling.
    template <class Fn>
    static void RunLogged(Component& c, const char* call, Fn&& fn) {
        try {
            std::forward<Fn>(fn)();
        } catch (...) {
            Failed(c, call, false);
        }
    }

  private:
    // Called inside a catch block: reads the exception in flight.
    static void Failed(Component& c, const char* call, bool disable);
};

}  // namespace engine
