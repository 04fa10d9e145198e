#pragma once
// TeachHints: what a new player is shown on the first levels, over the race, never in the way of a
// press. Until the first press a hand shows "hold and drag" on the stick's area with one line under it;
// the first press hides it, and a press that steers means the player knows it: it is remembered and
// not shown again. Standing at the tip of an unfinished bridge with no snow left, a line says to go
// back for snow; going back off the bridge after it showed is remembered the same way.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace snowbridge {

class TeachHints : public engine::Component {
  public:
    engine::Ref<engine::GameObject> stickHint;  // The hand and its line.
    engine::Ref<engine::RectTransform> hand;    // Moves through the drag.
    engine::Ref<engine::GameObject> snowHint;   // The line to go back for snow.
    int teachLevels = 3;                        // Levels counted from 0 that teach.

    // Seconds of standing at a bare bridge tip before the snow hint shows.
    static constexpr float kTipDelay = 0.6f;
    // A press steers once the stick is pushed this far.
    static constexpr float kSteer = 0.3f;
    // One loop of the hand's drag, seconds, and how far it drags in canvas units.
    static constexpr float kLoopSeconds = 1.6f;
    static constexpr float kDragDistance = 170.f;

    bool stickShown() const;
    bool snowShown() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    void UpdateStick(bool teaching, float dt);
    void UpdateSnow(bool teaching, float dt);

    bool stickLearned_ = false;
    bool snowLearned_ = false;
    float loop_ = 0.f;
    float atTip_ = 0.f;
    bool snowWasShown_ = false;
    engine::Vec2 handHome_{0.f};
};

}  // namespace snowbridge
