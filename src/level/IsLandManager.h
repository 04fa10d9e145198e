#pragma once
// An island of the course: its free points, its end marker, its booster, and on the end island the
// finish run.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace snowbridge {

class IsLandManager : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> listPos;
    std::vector<engine::Ref<engine::GameObject>> listPathEndgame;
    engine::Ref<engine::GameObject> FireworkEnd;
    engine::Ref<engine::GameObject> posEnd;
    engine::Ref<engine::GameObject> objBooster;

    // The start, numNode distinct random points of the island, the end.
    std::vector<engine::Vec3> GetPath(engine::Vec3 startPos, engine::Vec3 endPos, int numNode) const;
    std::vector<engine::Vec3> GetPathEnd(engine::Vec3 startPos, engine::Vec3 endBrigde) const {
        return {startPos, endBrigde};
    }
    // Shows or hides the booster pickup; nothing on an island without one.
    void ShowBooster(bool b);
    // Whether the booster pickup is there and shown.
    bool boosterShown() const;
};

}  // namespace snowbridge
