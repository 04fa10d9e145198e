#pragma once
// AIPlayer: a computer racer. It does not steer frame by frame; it plans its way as a chain of path
// tweens of its own transform:
//   island walk  from where it stands through 2 or 3 random points of the island to 1 unit before its
//                bridge (Catmull-Rom), after the plan's delay;
//   climb        straight over its bridge to 2 units past the bridge's end, then it plans again;
//   walk back    when it plans while still on its bridge (its snow ran out, or it got up after a hit
//                there): straight back to 1 unit before the bridge, then an island walk.
// Rides take it over (isBlockControl) and hand it back through ResetMove. A racer behind the player
// by stage walks 1.5 times as fast. Every walk is a tween of this racer's object and every delay a
// timed sequence of this component, so a hit (which stops both) ends the old plan for good.
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "racers/CharacterBase.h"
#include "racers/RacerTunables.h"

namespace engine {
class Collider;
}

namespace snowbridge {

class Bridge;

class AIPlayer : public CharacterBase {
  public:
    // From reaching the start of its bridge until the next plan: it is walking up over the bridge.
    bool _isMoveUp = false;
    // Speed factor of the current plan: tunables.catchUpFactor behind the player, else 1.
    float _buffSpeed = 1.f;

    void GetHit(engine::Transform& trans, bool isSound) override;
    void SetStage(int stage) override;
    void ResetMove() override;
    bool DegSizeSnowBall(float size) override;

    // Back to a fresh start on the current stage: no snow, standing, hittable, walking speed by level.
    void Init();
    // Plans again from where the racer is; `delay` only holds back an island walk.
    void RefreshMove(float delay);
    // The island walk, then the climb.
    void MoveAI(float delay);

    ComputerTunables tunables;
    // Walking speed on a level (counted from 0).
    float WalkSpeedForLevel(int level) const;

  protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Sequence ie_Start();
    void Climb(engine::Ref<Bridge> connector);
    Bridge* Connector() const;
    // _mainIsland from curStage.
    void FindIsland();
    // Climbs and walks back are faster on ice.
    float BridgeSpeed(const Bridge& connector) const;
    // Where the racer steps onto its bridge: 1 unit before it along the course.
    static engine::Vec3 BridgeStart(const Bridge& connector);
};

}  // namespace snowbridge
