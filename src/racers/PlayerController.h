#pragma once
// PlayerController: the human player's racer. While the finger is held it steers by the on-screen
// joystick, turning gradually on an island and facing only forward or back on a bridge, and moves over
// ground found by rays cast straight down from posCheckMove (a step with no ground under it is
// dropped, so the racer stops at an edge). Running on an island grows the snowball. It reacts to the
// course's trigger volumes by their tags: the finish, the three ride bridges, advertisement gates,
// booster pickups and the invisible walls "WU", "WD", "WL", "WR".
//
// Every frame, in order: booster effects, snow trail, model placement; then, only while play is on,
// control is not blocked and the racer is not down: the ice slide on an ice bridge, and the held or
// released steps.
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/input/Joystick.h"
#include "engine/sequence/Sequence.h"
#include "progress/PlayerSkin.h"
#include "racers/CharacterBase.h"
#include "racers/RacerTunables.h"

namespace engine {
class Collider;
}

namespace snowbridge {

class PlayerController : public CharacterBase {
  public:
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::GameObject> fx_Booster_Global;  // Shown while boosting with a small or no snowball.
    engine::Ref<engine::GameObject> fx_Booster_Local;   // Shown while boosting with a snowball above 4.
    engine::Ref<engine::GameObject> posCheckMove;       // Where every ground probe starts.
    std::uint32_t maskCheckMove = 0;                    // The layers that count as ground.
    engine::Ref<engine::AudioSource> audio_Walk;        // Footstep loop, muted unless walking.
    PlayerTunables tunables;
    engine::Vec3 _moveDirection{0.f};
    float _moveRotate = 0.f;  // Heading about the vertical axis, degrees; 0 faces +z.
    bool isCanMove = false;
    int iceMoveId = 0;
    int iceMoveId_old = -1;
    engine::Vec3 _disMove{0.f};
    bool _onU = false;
    bool _onD = false;
    bool _onL = false;
    bool _onR = false;

    // Ready for the start of a level on curStage: no snow, standing, hittable.
    void Init();
    bool DegSizeSnowBall(float size) override;
    void GetHit(engine::Transform& trans, bool isSound) override;
    void SetStage(int stage) override;

    // Result of the rewarded advertisement of a booster pickup.
    void Buff(bool b);
    // Fifteen seconds of booster, timed on the game controller so that it runs out whatever the racer does.
    void SetBuff();
    void StopBuff();
    void ShowInterPassStage();
    // Puts on the skin's model and records the skin as owned and worn; an unknown skin changes nothing.
    void WearSkin(PlayerSkin skinId);
    void WearSkin(int skinId) { WearSkin(static_cast<PlayerSkin>(skinId)); }
    void TestSkin();

    // The ray straight down from posCheckMove + offset, 10 units long, against maskCheckMove.
    bool ProbeGround(engine::Vec3 offset) const;

  protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    engine::Sequence ie_Start();
    static engine::Sequence ie_Buff(engine::Ref<PlayerController> racer, float seconds);
    void HeldSteps(float dt);
    void ReleasedSteps();
    void UpdateBoosterEffects();
    void SetWalkMuted(bool muted);
};

}  // namespace snowbridge
