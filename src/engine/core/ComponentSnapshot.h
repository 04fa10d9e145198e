#pragma once
// ComponentSnapshot: an object's components as they were when it was taken, held by Ref, for a walk during
// which callbacks may add, remove or destroy components. Most objects hold a few, and those stay off the
// heap: snapshots are taken for every object that goes inactive and every trigger contact.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ComponentSnapshot {
  public:
    explicit ComponentSnapshot(const GameObject& object) {
        const auto& all = object.components();
        size_ = all.size();
        if (size_ > kFew) many_.reserve(size_);
        for (std::size_t i = 0; i < size_; ++i) {
            if (size_ <= kFew)
                few_[i] = Ref<Component>(all[i].get());
            else
                many_.emplace_back(all[i].get());
        }
    }
    ComponentSnapshot(const ComponentSnapshot&) = delete;
    ComponentSnapshot& operator=(const ComponentSnapshot&) = delete;

    const Ref<Component>* begin() const { return size_ <= kFew ? few_.data() : many_.data(); }
    const Ref<Component>* end() const { return begin() + size_; }
    std::size_t size() const { return size_; }

  private:
    static constexpr std::size_t kFew = 8;
    std::array<Ref<Component>, kFew> few_;
    std::vector<Ref<Component>> many_;
    std::size_t size_ = 0;
};

}  // namespace engine
