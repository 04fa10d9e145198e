#pragma once
// What the in-race header adds over the race: the teaching hints (the hand on the stick's area, the
// line to go back for snow) and the race-progress track.
namespace engine {
class GameObject;
}

namespace snowbridge::content {

void BuildTeachHints(engine::GameObject& header);
// The race-progress track under the level title.
void BuildProgressBar(engine::GameObject& header);

}  // namespace snowbridge::content
