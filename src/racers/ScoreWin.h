#pragma once
// A score zone along the finish run: a snowball that rolls into it makes this zone's multiplier the score.
#include "engine/core/Component.h"
#include "engine/util/Event.h"

namespace snowbridge {

class ScoreWin : public engine::Component {
  public:
    // The multiplier of the last zone a snowball entered, shared by every zone for the whole run of the app.
    static inline int score = 0;
    // Raised by the finish when the ball has stopped: the gold it will pay and the seconds until it does.
    static inline engine::Event<int, float> onPayoffComing;
    // This zone's multiplier; the farthest zone is 10.
    int curScore = 1;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace snowbridge
