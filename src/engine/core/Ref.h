#pragma once
// Ref<T>: a checked handle to an engine object (a GameObject or a Component).
//
// A Ref never keeps its object alive and never dangles: once the object has been destroyed, get()
// returns nullptr and the Ref compares equal to nullptr. Dereferencing an empty Ref is a bug in the
// caller; it is logged and throws DeadHandleError instead of touching freed memory.
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

class DeadHandleError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

namespace detail {
[[noreturn]] void ReportDeadHandle(const char* what);
}

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = object->lifeToken();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()) {
        if (ptr_) life_ = other.lifeToken();
    }

    // The object, or nullptr once it has been destroyed. Use the pointer within the call only.
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    // Whether this is a live handle to that object: get() == object for a real object, but the handle's
    // token is looked at only when the address matches.
    bool Is(const T* object) const { return object && ptr_ == object && !life_.expired(); }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }

    // The object as a U, or an empty Ref when it is gone or is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    const std::weak_ptr<const std::uint64_t>& lifeToken() const { return life_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* checked() const {
        T* p = get();
        if (!p) detail::ReportDeadHandle(typeid(T).name());
        return p;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<const std::uint64_t> life_;
};

}  // namespace engine
