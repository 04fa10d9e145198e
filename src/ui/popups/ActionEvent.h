#pragma once
// ActionEvent: the callback shapes that the global event hooks share. It holds nothing itself.
#include <any>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace snowbridge::PopupSystem {

class ActionEvent : public engine::Component {
  public:
    using NoParam = std::function<void()>;
    using OneParam = std::function<void(const std::any& obj)>;
    using TwoParam = std::function<void(const std::any& obj, const std::any& obj1)>;
    using MultiParam = std::function<void(const std::vector<std::any>& objs)>;
};

}  // namespace snowbridge::PopupSystem
