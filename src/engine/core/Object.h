#pragma once
// Base of everything a scene can destroy: game objects and components.
//
// Every object carries a life token. A Ref<T> watches the token, so a handle to a destroyed object
// reads as empty instead of dangling. The object itself is owned by its scene (game objects) or by its
// game object (components); nothing else owns it.
#include <cstdint>
#include <memory>

namespace engine {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A number no other object of this run has had.
    std::uint64_t instanceId() const { return id_; }
    const std::shared_ptr<const std::uint64_t>& lifeToken() const { return life_; }
    // Starts a new generation of the same object: every handle taken before reads as empty from now
    // on, as if the object had been destroyed. A pool does this to a copy it puts away or hands out
    // again, so a holder from its last use cannot reach it in its next one.
    void NewGeneration();
    std::uint32_t generation() const { return generation_; }

  private:
    std::uint64_t id_;
    std::uint32_t generation_ = 0;
    std::shared_ptr<const std::uint64_t> life_;
};

}  // namespace engine
