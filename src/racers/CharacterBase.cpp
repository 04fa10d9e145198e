/*
 * Holds the behaviour that human and computer racers share. The snowball's size follows from
 * _timeRun: ScaleBall turns running time into scale and keeps the ball rolling, and SnowBallBreak
 * takes both back to zero. Animation goes through _stage: code writes the state there, and
 * LateUpdate hands a changed value to the animator. The finish is a chain that runs from EndGame
 * through the walk to the kick spot, the kick and the roll along the finish run to the payout in
 * ie_GetScoreSnow. Its steps are sequences and tween callbacks, so the order in which old ones are
 * stopped and new ones started matters.
 */
#include "racers/CharacterBase.h"

#include <algorithm>

#include "audio/SoundController.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/util/SimplePool.h"
#include "engine/util/Timer.h"
#include "engine/util/Yielders.h"
#include "game/GameManager.h"
#include "level/IsLandManager.h"
#include "level/MapManager.h"
#include "progress/DataManager.h"
#include "racers/PlayerController.h"
#include "racers/RouteTween.h"
#include "racers/ScoreWin.h"

namespace snowbridge {

using engine::Vec3;

namespace {

constexpr float kFinishRollSpeed = 10.f;  // The finished snowball rolls on at this many units a second.

// A missing object counts as scale 0, so GetSnowSize reports an empty ball and the shrinking loop
// of ie_GetScoreSnow ends instead of waiting forever.
float ScaleOf(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* g = object.get();
    return g ? g->transform().localScale().x : 0.f;
}

// The animator value of a running stage: 1, 2 or 3 by running time, 12 with the booster.
int RunValue(bool booster, float timeRun, float timeCreateSnow) {
    if (booster) return 12;
    // Both limits are inclusive: with timeCreateSnow at 0.5, a running time of 0.5 still gives 1,
    // 0.6 up to 4 gives 2, and 4.1 gives 3.
    if (timeRun <= timeCreateSnow) return 1;
    if (timeRun <= 4.f) return 2;
    return 3;
}

}  // namespace

void CharacterBase::GetHit(engine::Transform& /*target*/, bool /*isSound*/) {}
void CharacterBase::SetStage(int /*stage*/) {}
void CharacterBase::ResetMove() {}
bool CharacterBase::DegSizeSnowBall(float /*size*/) {
    return false;
}

// The size as a share of maxScale: scale 4 with a maxScale of 10 gives 0.4, and a broken or
// missing ball gives 0.
float CharacterBase::GetSnowSize() const {
    return ScaleOf(objSnow) / maxScale;
}

// Seeds the running time rather than the scale, so the ball comes out one larger than sizeBase at
// normal growth: 3 with speedSnow 1 gives scale 4. On a bridge the time is stored but the ball
// keeps its scale.
void CharacterBase::SetDefaultSnowSize(int sizeBase) {
    _timeRun = static_cast<float>(sizeBase);
    ScaleBall();
}

// True when this racer's stage is lower than the player's, such as stage 1 against 2; equal stages
// give false. Id 0 is ruled out first, and without a game manager or player the answer is false.
bool CharacterBase::CheckPlayerBehind() const {
    if (idCharacter == 0) return false;
    const GameManager* gm = GameManager::ins.get();
    const PlayerController* player = gm ? gm->player.get() : nullptr;
    return player && curStage < player->curStage;
}

void CharacterBase::ScaleBall() {
    // _isBounce marks a roll already under way. Without this test every call would restart the
    // roll from its first angle and the ball would never visibly turn.
    if (!_isBounce) {
        SnowBallBonce();
        if (engine::TrailRenderer* trail = objTrail.get()) trail->emitting = true;
    }
    _buffSnowSpeed = CheckPlayerBehind() ? 2.f : 1.f;
    // On a bridge the ball goes on rolling, but its scale is left alone, so running there adds no
    // snow.
    if (_isInBridge) return;
    if (engine::GameObject* model = snowModel.get()) model->transform().setLocalPosition(Vec3(0.f));
    engine::GameObject* snow = objSnow.get();
    if (!snow) return;
    snow->SetActive(true);
    // Growth starts from scale 1 and stops at maxScale. With speedSnow 1, three seconds of running
    // give 4, or 7 with the doubled growth of a racer behind the player; at ten seconds both are
    // capped at 10.
    _scale = std::min(maxScale, _timeRun * speedSnow * _buffSnowSpeed + 1.f);
    snow->transform().setLocalScale(Vec3(_scale));
}

// Has no end of its own: it grows the ball until the racer's sequences are stopped, as the finish
// walk does on arrival.
engine::Sequence CharacterBase::ie_ScaleBall() {
    for (;;) {
        _timeRun += engine::Time::deltaTime();
        ScaleBall();
        co_await engine::Yielders::Get(0.015f);
    }
}

void CharacterBase::SnowBallBonce() {
    engine::GameObject* rotate = objSnowRotate.get();
    if (!rotate) return;
    // The endless roll from an earlier call has to go first, or two tweens would turn the same
    // object.
    engine::Tweens::Kill(rotate->transform());
    _isBounce = true;
    if (engine::GameObject* snow = objSnow.get())
        snow->transform().setLocalRotation(engine::math::Identity());
    rotate->transform().setLocalRotation(engine::math::Identity());
    // One full turn a second about x. FastBeyond360 is needed because 360 degrees is the same
    // orientation as 0, and a shortest-way rotation would not move at all.
    engine::Tweens::DOLocalRotate(rotate->transform(), Vec3(360.f, 0.f, 0.f), 1.f,
                                  engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void CharacterBase::SnowballPause() {
    _isBounce = false;
    if (engine::GameObject* rotate = objSnowRotate.get()) engine::Tweens::Kill(rotate->transform());
}

void CharacterBase::SnowBallBreak() {
    engine::GameObject* snow = objSnow.get();
    // An inactive ball is already broken, so a second call spawns no second burst.
    if (!snow || !snow->activeSelf()) return;
    if (engine::TrailRenderer* trail = objTrail.get()) trail->emitting = false;

    const GameManager* gm = GameManager::ins.get();
    engine::GameObject* rotate = objSnowRotate.get();
    if (gm && gm->fx_SnowBreak) {
        const Vec3 at = rotate ? rotate->transform().position() : snow->transform().position();
        engine::GameObject& fx = engine::SimplePool::Spawn(gm->fx_SnowBreak, at, engine::math::Identity());
        // The burst takes the ball's size, at most 6, so it must be read before the scale is set
        // to 0 below.
        fx.transform().setLocalScale(Vec3(std::min(snow->transform().localScale().x, 6.f)));
        engine::Ref<engine::GameObject> spawned(fx);
        engine::Timer::Schedule(*this, 1.f, [spawned] {
            if (engine::GameObject* g = spawned.get()) engine::SimplePool::Despawn(*g);
        });
    }

    _isBounce = false;
    if (rotate) engine::Tweens::Kill(rotate->transform());
    snow->transform().setLocalRotation(engine::math::Identity());
    snow->transform().setLocalScale(Vec3(0.f));
    if (rotate) rotate->transform().setLocalRotation(engine::math::Identity());
    snow->SetActive(false);
    // Growth is computed from this time, so the next ball starts again from scale 1.
    _timeRun = 0.f;
    _isFirstAnim = false;
    snow->transform().setLocalPosition({0.f, 0.f, 0.3f});
}

void CharacterBase::EnterBridge(std::optional<CharacterStage> stage) {
    _isInBridge = true;
    if (stage) _stage = *stage;
}

void CharacterBase::LeaveBridge(bool backToRunning) {
    if (backToRunning) {
        // Forgetting the last applied stage makes LateUpdate send Run0 again even if it was
        // already Run0, since the animator may have been given another value meanwhile.
        _oldstage = CharacterStage::None;
        _stage = CharacterStage::Run0;
    }
    _isInBridge = false;
}

engine::Rigidbody* CharacterBase::Body() {
    if (engine::Rigidbody* b = rigid.get()) return b;
    return GetComponent<engine::Rigidbody>();
}

void CharacterBase::BeginRide(int stage) {
    isBlockControl = true;
    // Called before the stops below, so a sequence on this racer or a tween of its transform that
    // an override of SetStage starts is ended too and cannot compete with the ride.
    SetStage(stage);
    StopAllCoroutines();
    engine::Tweens::Kill(transform(), false);
    _isBounce = false;
    if (engine::GameObject* roll = objSnowRotate.get()) engine::Tweens::Kill(roll->transform(), false);
    if (engine::Rigidbody* b = Body()) b->isKinematic = true;
}

void CharacterBase::EndRide() {
    if (engine::Rigidbody* b = Body()) b->isKinematic = false;
    isBlockControl = false;
    // Control is already back at this point, so an override of ResetMove that tests isBlockControl
    // can plan a new way.
    ResetMove();
    isCanHit = true;
}

// LateUpdate writes the same parameter, so this value lasts only until _stage differs from
// _oldstage.
void CharacterBase::SetRideAnimation(int value) {
    if (engine::Animator* a = anim.get()) a->SetInteger("stage", value);
}

void CharacterBase::KnockOver() {
    if (engine::GameObject* body = transRotate.get()) body->transform().setLocalPosition({0.f, 0.3f, 0.f});
    _stage = CharacterStage::Die;
    SnowBallBreak();
}

void CharacterBase::GetUp() {
    if (engine::GameObject* body = transRotate.get()) {
        // Only the yaw is kept: the body goes on facing the way it turned while any pitch or roll
        // from the fall is removed.
        const float yaw = body->transform().localEulerAngles().y;
        body->transform().setLocalRotation(engine::math::Euler(0.f, yaw, 0.f));
        body->transform().setLocalPosition(Vec3(0.f));
    }
    transform().setRotation(engine::math::Identity());
    _stage = CharacterStage::Idle;
}

void CharacterBase::LateUpdate() {
    // The animator is written on a change of stage only, so switching isBooster during a stage
    // shows at the next change or after ShowStageAgain.
    if (_stage == _oldstage) return;
    _oldstage = _stage;
    engine::Animator* animator = anim.get();
    if (!animator) return;
    auto set = [animator](int value) { animator->SetInteger("stage", value); };
    switch (_stage) {
        // These two stages send nothing, and the animator keeps its previous value.
        case CharacterStage::None:
        case CharacterStage::Lava_Move:
            break;
        case CharacterStage::Idle:
            animator->Play("Idle");
            set(0);
            break;
        case CharacterStage::Run0:
            set(isBooster ? 12 : 1);
            break;
        case CharacterStage::Run1:
            set(isBooster ? 12 : 2);
            break;
        case CharacterStage::Run2:
            set(isBooster ? 12 : 3);
            break;
        case CharacterStage::Die:
            set(5);
            break;
        case CharacterStage::Kick:
            set(6);
            break;
        case CharacterStage::Ice_Move:
            set(7);
            break;
        case CharacterStage::Jump:
            set(8);
            break;
        case CharacterStage::Slide:
            set(12);
            break;
        case CharacterStage::Ice_Move_Auto:
            // The direction picks running or the Ice_Move value 7. A computer racer is judged by
            // the yaw of its own transform, the player by the local yaw of its turning body; at
            // 180 degrees both get 7.
            if (idCharacter != 0) {
                set(transform().eulerAngles().y < 90.f ? 1 : 7);
            } else {
                const engine::GameObject* body = transRotate.get();
                const float yaw = body ? body->transform().localEulerAngles().y : 0.f;
                set(yaw >= 90.f ? 7 : RunValue(isBooster, _timeRun, timeCreateSnow));
            }
            break;
    }
}

// The finish.

void CharacterBase::EndGame() {
    // The end trigger can be met again on the way to the kick spot; the finish runs once.
    if (_isEndGame) return;
    const MapManager* map = MapManager::ins.get();
    if (map) {
        const int last = static_cast<int>(map->listIsland.size()) - 1;
        // The finish belongs to the next island: with four islands, stage 2 becomes 3. A racer
        // already on the last one stays there, and an empty list changes nothing because last is
        // then -1.
        if (curStage < last) {
            ++curStage;
            _mainIsland = map->listIsland[static_cast<std::size_t>(curStage)];
        }
    }
    _isEndGame = true;
    StartCoroutine(ie_EndGame_0());
}

engine::Sequence CharacterBase::ie_EndGame_0() {
    // A racer still carried by a ride finishes it first, so the walk's tween does not fight the
    // ride over the transform.
    co_await engine::Until([this] { return !isBlockControl; });
    // ScaleBall skips growth while this is set, and the ball should grow on the walk to the kick
    // spot.
    _isInBridge = false;
    if (GameManager* gm = GameManager::ins.get()) gm->isGamePlaying = false;

    const IsLandManager* island = _mainIsland.get();
    const engine::GameObject* kickSpot =
        island && !island->listPos.empty() ? island->listPos[0].get() : nullptr;
    if (!kickSpot) {
        // Without a kick spot the racer kicks where it stands.
        engine::Debug::LogError("CharacterBase: the end island has no kick spot");
        transform().setRotation(engine::math::Identity());
        StartCoroutine(ie_EndGame());
        co_return;
    }
    const Vec3 spot = kickSpot->transform().position();
    if (engine::GameObject* body = transRotate.get()) engine::Tweens::DOLookAt(body->transform(), spot, 0.3f);
    StartCoroutine(ie_ScaleBall());
    engine::Ref<CharacterBase> self(this);
    // The walk takes three seconds whatever the distance, so a farther start means a faster walk.
    engine::Tweens::DOMove(transform(), spot, 3.f)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([self] {
            // Set again on every update of the walk, so a stage written elsewhere meanwhile does
            // not stay.
            if (CharacterBase* c = self.get()) c->_stage = CharacterStage::Run0;
        })
        .OnComplete([self] {
            CharacterBase* c = self.get();
            if (!c) return;
            // Ends ie_ScaleBall and with it the growth. It has to come before ie_EndGame starts,
            // or that sequence would be stopped as well.
            c->StopAllCoroutines();
            c->transform().setRotation(engine::math::Identity());
            c->StartCoroutine(c->ie_EndGame());
        });
}

engine::Sequence CharacterBase::ie_EndGame() {
    _stage = CharacterStage::Idle;
    if (engine::GameObject* body = transRotate.get())
        body->transform().setLocalRotation(engine::math::Identity());
    if (engine::GameObject* snow = objSnow.get()) {
        engine::Ref<CharacterBase> self(this);
        engine::Tweens::DOLocalMoveZ(snow->transform(), snow->transform().localPosition().z + 0.5f, 0.5f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self] {
                if (CharacterBase* c = self.get()) c->SnowballPause();
            });
    }
    co_await engine::Yielders::Get(0.5f);
    // The sequence ends here. OnKick is reached through CharacterEvent, when the animator raises
    // Event_Kick.
    _stage = CharacterStage::Kick;
}

void CharacterBase::OnKick() {
    engine::GameObject* snow = objSnow.get();
    if (!snow) return;
    const IsLandManager* island = _mainIsland.get();
    std::vector<Vec3> run;
    if (island)
        for (const auto& point : island->listPathEndgame)
            if (const engine::GameObject* p = point.get()) run.push_back(p->transform().position());
    if (run.size() < 2) {
        // A run too short to roll on: the snowball is scored where it lies.
        engine::Debug::LogError("CharacterBase: the finish run needs at least 2 points");
        StartCoroutine(ie_GetScoreSnow());
        return;
    }

    // The ball and the main camera both hang on this new object, so one tween moves them together
    // and the racer stays behind.
    engine::GameObject& carrier = gameObject().scene().CreateGameObject("SnowCarrier");
    carrier.transform().setPosition(snow->transform().position());
    snow->transform().SetParent(carrier.transform(), true);
    if (engine::Camera* cam = engine::Camera::main()) cam->transform().SetParent(carrier.transform(), true);
    SnowBallBonce();

    auto roll = [](engine::Transform& target, std::vector<Vec3> points) {
        return SteadyRouteTween(target, std::move(points), kFinishRollSpeed, engine::PathType::Linear);
    };
    engine::Ref<CharacterBase> self(this);
    engine::Ref<engine::GameObject> carried(carrier);
    // The run is split after its second point, where scoring starts; the size check above
    // guarantees that begin() + 2 is valid. With five points the second leg holds the last three,
    // with two it is empty.
    std::vector<Vec3> secondLeg(run.begin() + 2, run.end());
    roll(carrier.transform(), {carrier.transform().position(), run[0], run[1]})
        .OnComplete([self, carried, secondLeg, roll] {
            CharacterBase* c = self.get();
            engine::GameObject* g = carried.get();
            if (!c || !g) return;
            auto reachedEnd = [self] {
                if (CharacterBase* r = self.get()) {
                    r->SnowballPause();
                    r->SnowBallBreak();
                }
            };
            if (secondLeg.empty()) {
                c->StartCoroutine(c->ie_GetScoreSnow());
                reachedEnd();
                return;
            }
            roll(g->transform(), secondLeg).OnComplete(reachedEnd);
            c->StartCoroutine(c->ie_GetScoreSnow());
        });
}

engine::Sequence CharacterBase::ie_GetScoreSnow() {
    // The base DegSizeSnowBall does nothing, so an override has to shrink the ball for this loop
    // to end. It also ends if the ball reaches the end of the run first, because breaking sets the
    // scale to 0.
    while (ScaleOf(objSnow) > 1.5f) {
        DegSizeSnowBall(speedSnowEnd * engine::Time::fixedDeltaTime());
        co_await engine::Yielders::FixedUpdate();
    }
    SnowballPause();
    if (engine::GameObject* snow = objSnow.get())
        if (engine::Transform* carrier = snow->transform().parent()) engine::Tweens::Kill(*carrier);
    if (const SoundController* sound = SoundController::ins.get())
        SoundController::PlaySoundOneShot(sound->win);
    // The fireworks' time before the pay: longer for the top score's big show.
    const float beforePay = ScoreWin::score == 10 ? 2.5f : 1.f;
    // Listeners hear the amount and the delay before the wait, and the gems are added after it
    // from the same score, which therefore must not change in between. A score of 7 announces 700
    // gems, paid one second later.
    ScoreWin::onPayoffComing.Invoke(ScoreWin::score * 100, beforePay);

    if (ScoreWin::score == 10) {
        if (const IsLandManager* island = _mainIsland.get())
            if (engine::GameObject* firework = island->FireworkEnd.get()) firework->SetActive(true);
        co_await engine::Yielders::Get(beforePay);
    } else {
        const GameManager* gm = GameManager::ins.get();
        const engine::GameObject* snow = objSnow.get();
        if (gm && gm->fx_firework && snow) {
            const Vec3 at = snow->transform().position();
            for (float x : {-1.f, 1.f}) {
                engine::GameObject& fx =
                    engine::SimplePool::Spawn(gm->fx_firework, {x, at.y, at.z}, engine::math::Identity());
                fx.transform().setLocalScale(Vec3(6.f));
            }
        }
        co_await engine::Yielders::Get(beforePay);
    }
    if (DataManager* data = DataManager::Instance()) data->playerData.AddGem(ScoreWin::score * 100);
    // Comes last, so the gems are already added when the game manager ends the round.
    if (GameManager* gm = GameManager::ins.get()) gm->SetEndGame(idCharacter, this);
}

}  // namespace snowbridge
