/*
 * Hands out ids counting up from 1; replacing the life token expires Refs watching the old one.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<const std::uint64_t>(id_)) {}
Object::~Object() = default;

void Object::NewGeneration() {
    life_ = std::make_shared<const std::uint64_t>(id_);
    ++generation_;
}

}  // namespace engine
