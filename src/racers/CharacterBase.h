#pragma once
// CharacterBase: what every racer shares (the human player and the computer racers): its parts, the
// snowball and how it grows, rolls, pauses and breaks, its stage on the course, the animation state
// turned into animator parameters once a frame, and the hooks that bridges, snowball contacts and the
// finish call.
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Text.h"
#include "racers/CharacterStage.h"

namespace snowbridge {

class CharacterEvent;
class IsLandManager;

class CharacterBase : public engine::Component {
  public:
    // Parts, set on the racer's template.
    engine::Ref<engine::GameObject> transMove;    // What controllers and bridges move.
    engine::Ref<engine::GameObject> transRotate;  // The body that turns; holds the model and the snowball.
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> objSnow;        // Its uniform local scale is the snowball size.
    engine::Ref<engine::GameObject> objSnowRotate;  // Child of the snowball that rolls.
    engine::Ref<engine::GameObject> snowModel;
    engine::Ref<engine::GameObject> transSnowTop;  // Where the character stands on a lava bridge.
    engine::Ref<engine::MeshRenderer> mesh;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<CharacterEvent> charEvent;
    float speed = 5.f;
    float speedSnow = 1.f;
    float speedSnowEnd = 1.f;
    float timeCreateSnow = 0.5f;

    bool isCanHit = true;
    bool isBooster = false;
    bool isBlockControl = false;
    bool _isBounce = false;
    int idCharacter = 0;
    bool _isInBridge = false;
    int curStage = 0;
    engine::Ref<IsLandManager> _mainIsland;
    float maxScale = 10.f;
    float _timeRun = 0.f;
    bool isAutoFall = false;
    engine::Ref<engine::TrailRenderer> objTrail;
    float _curSpeed = 0.f;
    bool _isFirstAnim = false;
    bool _isEndGame = false;
    engine::Ref<engine::GameObject> transCam;  // Where the end screen's camera flies when this racer wins.
    CharacterStage _stage = CharacterStage::None;
    CharacterStage _oldstage = CharacterStage::None;
    float _tmpScale = 0.f;
    float _scale = 0.f;
    float _buffSnowSpeed = 0.f;

    // Hooks, in the order of the virtual slots.
    virtual void GetHit(engine::Transform& target, bool isSound);
    virtual void SetStage(int stage);
    virtual void EndGame();
    virtual void ResetMove();
    virtual void SnowBallBreak();
    virtual bool DegSizeSnowBall(float size);

    float GetSnowSize() const;
    void SetDefaultSnowSize(int sizeBase);
    void ScaleBall();
    engine::Sequence ie_ScaleBall();
    void SnowBallBonce();
    void SnowballPause();
    bool CheckPlayerBehind() const;
    void SetAnim(CharacterStage stage) { _stage = stage; }
    void OnKick();
    void EndTrail() {}
    void StartTrail() {}
    engine::Sequence ie_EndGame_0();
    engine::Sequence ie_EndGame();
    engine::Sequence ie_GetScoreSnow();

    // The transitions bridges and rides ask of the racer. Outside the racer's own classes only these
    // write _stage, _oldstage, isBlockControl, isCanHit and _isInBridge.
    //
    // A snow-fed bridge: on it from the moment its volume is met (standing in `stage` when given) until
    // it is left, back to running unless the bridge keeps the racer as it is.
    void EnterBridge(std::optional<CharacterStage> stage);
    void LeaveBridge(bool backToRunning);
    // A ride takes the racer over: out of its own control, on to course stage `stage`, its timed
    // sequences stopped, its movement tweens killed without completing, its snowball no longer rolling,
    // its body kinematic.
    void BeginRide(int stage);
    // The ride gives the racer back: its body moves again, control returns, the racer plans its own
    // way again (ResetMove) and can be hit.
    void EndRide();
    // Control comes back without anything else (a ride cut short).
    void GiveBackControl() { isBlockControl = false; }
    // Whether another racer's snowball can knock it over (off while inside a ride).
    void SetHittable(bool hittable) { isCanHit = hittable; }
    // While a ride drives the animator itself: HoldStage keeps the stage last applied, MarkStageShown
    // says the current one is shown already, ShowStageAgain has it applied again at the end of the frame.
    void HoldStage() { _stage = _oldstage; }
    void MarkStageShown() { _oldstage = _stage; }
    void ShowStageAgain() { _oldstage = CharacterStage::None; }
    // The ride's own animator value, leaving the racer's stage alone.
    void SetRideAnimation(int value);
    // Knocked over by a snowball: the body drops, the racer is down and its snowball breaks.
    void KnockOver();
    // Up again after the down time: the body upright where it turned, the racer standing.
    void GetUp();
    // The racer's rigid body: the part set on its template, else the one on its object.
    engine::Rigidbody* Body();

  protected:
    // Turns a changed _stage into animator parameters, after every other update of the frame.
    void LateUpdate() override;
};

}  // namespace snowbridge
