#pragma once
// The teaching hints over the race: the hand on the stick's area and the line to go back for snow.
namespace engine {
class GameObject;
}

namespace snowbridge::content {

void BuildTeachHints(engine::GameObject& header);

}  // namespace snowbridge::content
