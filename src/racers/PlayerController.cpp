/*
 * Turns joystick input and trigger events into the player's movement, pose and snowball size.
 * Start hands over to a coroutine that waits for the map, dresses the racer and calls Init, which
 * needs curStage already set. From then on Update drives each frame, and _stage together with
 * _isInBridge decides whether the ice slide or the held steps move the racer. _timeRun ties
 * running to the snowball: held steps raise it, and DegSizeSnowBall recomputes it from the size
 * left. Timers, the rewarded advertisement and the booster coroutine come back to the racer
 * through a Ref that they check first.
 */
#include "racers/PlayerController.h"

#include <cmath>

#include "audio/SoundController.h"
#include "audio/VibrationsManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Timer.h"
#include "game/Const.h"
#include "game/GameHelper.h"
#include "game/GameManager.h"
#include "level/Bridge.h"
#include "level/ConnectorManager.h"
#include "level/IsLandManager.h"
#include "level/MapManager.h"
#include "progress/DataManager.h"
#include "racers/CharacterEvent.h"
#include "racers/RideGate.h"
#include "services/AdsManager.h"

namespace snowbridge {

using engine::Vec3;

namespace {

constexpr float kRadToDeg = 57.29578f;

// Moves from `from` towards `to` by the fraction t along the shorter arc; the result is not wrapped.
float LerpAngle(float from, float to, float t) {
    // fmod keeps the sign of its first operand, so a negative remainder is lifted by 360 before
    // the long way round is turned into the short one. From 350 to 10 the remainder is -340, which
    // becomes 20; with t = 0.15 the result is 353.
    float delta = std::fmod(to - from, 360.f);
    if (delta < 0.f) delta += 360.f;
    if (delta > 180.f) delta -= 360.f;
    return from + delta * engine::math::Clamp01(t);
}

// The x scale stands for the whole ball, and a missing ball counts as size 0.
float SnowScale(const engine::Ref<engine::GameObject>& snow) {
    const engine::GameObject* g = snow.get();
    return g ? g->transform().localScale().x : 0.f;
}

bool SnowShown(const engine::Ref<engine::GameObject>& snow) {
    const engine::GameObject* g = snow.get();
    return g && g->activeInHierarchy();
}

}  // namespace

void PlayerController::Start() {
    // The footstep loop sounds all along and is only ever muted or unmuted.
    if (engine::AudioSource* walk = audio_Walk.get(); walk && walk->clip && !walk->isPlaying()) {
        walk->mute = true;
        walk->loop = true;
        walk->Play();
    }
    StartCoroutine(ie_Start());
}

engine::Sequence PlayerController::ie_Start() {
    // Init takes the island from the map, so nothing is set up until the map exists.
    co_await engine::Until([] { return static_cast<bool>(MapManager::ins); });
    if (const DataManager* data = DataManager::Instance()) WearSkin(data->playerData.skinUsed);
    curStage = 0;
    Init();
    if (engine::Text* label = txtName.get())
        label->text =
            GameHelper::UTF8TOUnicode(engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_NAME, "Player"));
}

void PlayerController::Init() {
    isBooster = false;
    _timeRun = 0.f;
    _stage = CharacterStage::Idle;
    SnowBallBreak();
    SnowBallBonce();
    _isFirstAnim = false;
    isCanHit = true;
    _isInBridge = false;
    idCharacter = 0;
    _curSpeed = speed;
    if (const MapManager* map = MapManager::ins.get())
        if (curStage >= 0 && curStage < static_cast<int>(map->listIsland.size()))
            _mainIsland = map->listIsland[static_cast<std::size_t>(curStage)];
}

bool PlayerController::ProbeGround(Vec3 offset) const {
    // Without a probe object the ray starts from the racer's own position.
    const engine::GameObject* probe = posCheckMove.get();
    const Vec3 origin = (probe ? probe->transform().position() : transform().position()) + offset;
    return engine::Physics::Raycast(origin, -engine::math::Up(), 10.f, maskCheckMove);
}

void PlayerController::UpdateBoosterEffects() {
    engine::GameObject* global = fx_Booster_Global.get();
    engine::GameObject* local = fx_Booster_Local.get();
    bool showGlobal = false;
    bool showLocal = false;
    // While boosting exactly one of the two effects is chosen; otherwise both are switched off.
    if (isBooster) {
        showLocal = SnowShown(objSnow) && SnowScale(objSnow) > 4.f;
        showGlobal = !showLocal;
    }
    if (global) global->SetActive(showGlobal);
    if (local) local->SetActive(showLocal);
}

void PlayerController::SetWalkMuted(bool muted) {
    if (engine::AudioSource* walk = audio_Walk.get()) walk->mute = muted;
}

void PlayerController::Update() {
    UpdateBoosterEffects();

    // When neither branch applies, as on land with no ball shown, the trail keeps its last
    // setting.
    if (engine::TrailRenderer* trail = objTrail.get()) {
        if (_isInBridge || (isBlockControl && !_isEndGame))
            trail->emitting = false;
        else if (SnowShown(objSnow))
            trail->emitting = true;
    }

    // On a lava bridge the model rides on top of the snowball; in any other case it is put back on
    // its parent's origin, so no offset from the ride is left over.
    if (engine::Animator* model = anim.get()) {
        const engine::GameObject* top = transSnowTop.get();
        if (_stage == CharacterStage::Lava_Move && _isInBridge && top)
            model->transform().setPosition(top->transform().position());
        else
            model->transform().setLocalPosition(Vec3(0.f));
    }

    const GameManager* gm = GameManager::ins.get();
    if (!gm || isBlockControl || !gm->isGamePlaying) return;
    if (_stage == CharacterStage::Die) return;

    const float dt = engine::Time::deltaTime();
    const bool onIce = _stage == CharacterStage::Ice_Move || _stage == CharacterStage::Ice_Move_Auto;
    // The slide runs whether or not the finger is down, and HeldSteps returns early in these two
    // stages on a bridge, so the racer is not moved twice. The step is probed before it is taken;
    // without ground the speed drops to zero until a probe finds ground again.
    if (onIce && _isInBridge) {
        const engine::GameObject* body = transRotate.get();
        const Vec3 facing = body ? body->transform().forward() : engine::math::Forward();
        _disMove = facing * dt * _curSpeed * tunables.iceSpeedFactor;
        if (ProbeGround(_disMove)) {
            _curSpeed = speed;
        } else {
            _disMove = Vec3(0.f);
            _curSpeed = 0.f;
        }
        if (engine::GameObject* mover = transMove.get())
            mover->transform().Translate(_disMove, engine::Space::Self);
    }

    const bool held = engine::Input::GetMouseButton(0) || (joystick && joystick->isFed());
    if (held)
        HeldSteps(dt);
    else
        ReleasedSteps();
}

void PlayerController::HeldSteps(float dt) {
    _curSpeed = speed;
    isCanMove = ProbeGround(Vec3(0.f));
    // With no ground below on a bridge the speed becomes zero, which ends this method further
    // down, but only after the turn, so the racer can still face about. On land the probe of the
    // step itself decides.
    if (!isCanMove && _isInBridge) _curSpeed = 0.f;

    const engine::Joystick* stick = joystick.get();
    const float h = stick ? stick->Horizontal() : 0.f;
    const float v = stick ? stick->Vertical() : 0.f;
    // The sideways value comes first in atan2, so that straight up on the stick is 0 (+z) and full
    // right, h = 1 and v = 0, is 90 degrees.
    const float target = std::atan2(h, v) * kRadToDeg;
    // On land only a share of the turn is made per frame: from 0 towards 90 with a turnShare of
    // 0.15 the first frame reaches 13.5. A bridge takes the target at once, since it is snapped
    // below.
    float heading = _isInBridge ? target : LerpAngle(_moveRotate, target, tunables.turnShare);
    _moveRotate = heading;
    if (_isInBridge) {
        // On a bridge the racer faces only forward or back.
        const float f = std::fmod(heading + 360.f, 360.f);
        // A heading of -45 becomes 315 and snaps to 0, while 135 snaps to 180. The exact values
        // matter, because later code compares _moveRotate with 0 and 180 using ==.
        heading = (f < 90.f || f > 270.f) ? 0.f : 180.f;
        _moveRotate = heading;
    }
    if (engine::GameObject* body = transRotate.get())
        body->transform().setLocalRotation(engine::math::Euler(0.f, heading, 0.f));

    iceMoveId = _moveRotate == 0.f ? 0 : 180;
    // A new slide pose is drawn only when the direction changes, not on each frame; the old id
    // starts at -1, so the first held frame also draws one.
    if (iceMoveId != iceMoveId_old) {
        iceMoveId_old = iceMoveId;
        if (engine::Animator* a = anim.get())
            a->SetFloat("slide_stage", static_cast<float>(engine::Random::Range(0, 3)) * 0.5f);
    }

    if (_curSpeed == 0.f) return;
    if (_isInBridge && _stage == CharacterStage::Ice_Move) return;
    // Update already moves the racer here, so only the pose is chosen. The order of the tests sets
    // the priority: facing back beats the booster, which beats running time, and a _timeRun above
    // iceRunFastAfter keeps the 3.
    if (_isInBridge && _stage == CharacterStage::Ice_Move_Auto) {
        int value = 3;
        if (_moveRotate == 180.f)
            value = 7;
        else if (isBooster)
            value = 12;
        else if (_timeRun <= timeCreateSnow)
            value = 1;
        else if (_timeRun <= tunables.iceRunFastAfter)
            value = 2;
        if (engine::Animator* a = anim.get()) a->SetInteger("stage", value);
        return;
    }

    // Dividing by the length makes any push of the stick count as a full one: h = 0.3 and v = 0.4
    // have length 0.5 and give shares of 0.6 and 0.8. A centred stick must skip the division by
    // zero.
    const Vec3 push = transform().right() * h + transform().forward() * v;
    const float length = glm::length(push);
    _moveDirection = length > 0.f ? push / length : Vec3(0.f);
    // Only the part that points into a wall is removed and the rest is not stretched again, so the
    // racer slides along the wall more slowly: (0.6, 0, 0.8) against "WU" leaves (0.6, 0, 0).
    if (isCanMove) {
        if (_onU && _moveDirection.z > 0.f) _moveDirection.z = 0.f;
        if (_onD && _moveDirection.z < 0.f) _moveDirection.z = 0.f;
        if (_onL && _moveDirection.x < 0.f) _moveDirection.x = 0.f;
        if (_onR && _moveDirection.x > 0.f) _moveDirection.x = 0.f;
    }
    // On a bridge the snapped heading replaces the stick's direction, so a slanted push neither
    // drifts sideways nor slows the racer.
    if (_isInBridge) _moveDirection = _moveRotate == 0.f ? engine::math::Forward() : -engine::math::Forward();

    if (const SoundController* sound = SoundController::ins.get()) SetWalkMuted(!sound->OnSound);

    _disMove = _moveDirection * dt * _curSpeed;
    const Vec3 step = isBooster ? tunables.boosterFactor * _disMove : _disMove;
    // The probe uses the boosted step, the distance really travelled; testing the shorter _disMove
    // could let a boosted racer pass an edge.
    if (ProbeGround(step))
        if (engine::GameObject* mover = transMove.get())
            mover->transform().Translate(step, engine::Space::Self);

    // The lava ride keeps its stage, because Update and ReleasedSteps test for it; only the
    // animator is told to walk.
    if (_stage == CharacterStage::Lava_Move && _isInBridge) {
        if (engine::Animator* a = anim.get()) a->SetInteger("stage", 1);
    } else if (isBooster) {
        _stage = CharacterStage::Slide;
        if (CharacterEvent* events = charEvent.get()) events->SetBooster(true);
    } else {
        if (CharacterEvent* events = charEvent.get()) events->SetBooster(false);
        if (_timeRun <= timeCreateSnow)
            _stage = CharacterStage::Run0;
        else if (_timeRun <= tunables.runFastAfter)
            _stage = CharacterStage::Run1;
        else
            _stage = CharacterStage::Run2;
    }

    // A level unit direction has at least one part of about 0.7 or more, so this fails only when
    // the stick is centred or the walls took nearly all of the push. Running time, and the growth
    // that depends on it, then stands still.
    if (!_isInBridge && (std::abs(_moveDirection.x) > 0.2f || std::abs(_moveDirection.z) > 0.2f)) {
        const float ran = _curSpeed > 0.f ? dt : 0.f;
        // With a boosterFactor of 1.5, one boosted second counts as 1.5 seconds of running.
        _timeRun += isBooster ? ran * tunables.boosterFactor : ran;
    }

    // Once the ball is shown it goes on being scaled even if _timeRun has fallen below
    // timeCreateSnow.
    if (SnowShown(objSnow) || _timeRun >= timeCreateSnow) ScaleBall();
}

void PlayerController::ReleasedSteps() {
    SetWalkMuted(true);
    const bool onIce = _stage == CharacterStage::Ice_Move || _stage == CharacterStage::Ice_Move_Auto;
    // The stage is left alone so that the slide in Update goes on with the finger up. That slide
    // follows the body's facing, so on an Ice_Auto bridge turning the body to 180 makes the ice
    // carry the racer back.
    if (onIce && _isInBridge) {
        const ConnectorManager* connectors = ConnectorManager::ins.get();
        const Bridge* bridge = connectors ? connectors->GetConnector(curStage, idCharacter) : nullptr;
        if (bridge && bridge->type == BridgeType::Ice_Auto)
            if (engine::GameObject* body = transRotate.get())
                body->transform().setLocalRotation(engine::math::Euler(0.f, 180.f, 0.f));
        _oldstage = CharacterStage::None;
        return;
    }
    // The stage must survive letting go, or the racer would drop out of the lava ride; only the
    // pose changes to standing.
    if (_stage == CharacterStage::Lava_Move && _isInBridge) {
        if (engine::Animator* a = anim.get()) a->SetInteger("stage", 0);
        if (_isBounce) SnowballPause();
        return;
    }
    _stage = CharacterStage::Idle;
    if (_isBounce) SnowballPause();
}

bool PlayerController::DegSizeSnowBall(float size) {
    if (SnowShown(objSnow) && SnowScale(objSnow) > 0.5f)
        if (SoundController* sound = SoundController::ins.get()) sound->Sound_MoveBridge();
    const float s = SnowScale(objSnow);
    _tmpScale = std::max(0.f, s - size);
    _timeRun = (_tmpScale - timeCreateSnow) / speedSnow;
    if (engine::GameObject* snow = objSnow.get()) snow->transform().setLocalScale(Vec3(_tmpScale));
    if (_tmpScale <= 0.4f) {
        SnowBallBreak();
        engine::Tweens::Kill(transform());
    }
    return _tmpScale > 0.f;
}

void PlayerController::GetHit(engine::Transform& /*trans*/, bool isSound) {
    // A racer already down, or one that cannot be hit, ignores the call, so overlapping hits start
    // neither a second fall nor a second pair of timers.
    if (_stage == CharacterStage::Die || !isCanHit) return;
    if (isSound) {
        if (SoundController* sound = SoundController::ins.get()) sound->Sound_Hit();
        if (VibrationsManager* vibration = VibrationsManager::instance.get()) vibration->TriggerLightImpact();
    }
    KnockOver();

    if (const AdsManager* ads = AdsManager::Instance.get(); ads && !ads->isSpamAds)
        engine::Timer::Schedule(*this, 1.f, [] {
            if (AdsManager* a = AdsManager::Instance.get()) a->ShowInterstitial(nullptr, false);
        });
    engine::Ref<PlayerController> self(this);
    engine::Timer::Schedule(*this, tunables.downTime, [self] {
        if (PlayerController* racer = self.get()) racer->GetUp();
    });
}

// curStage changes even when the map has no such island; _mainIsland then keeps its former value.
void PlayerController::SetStage(int stage) {
    curStage = stage;
    if (const MapManager* map = MapManager::ins.get())
        if (stage >= 0 && stage < static_cast<int>(map->listIsland.size()))
            _mainIsland = map->listIsland[static_cast<std::size_t>(stage)];
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("EndGame")) {
        EndGame();
    } else if (RideGate* ride = RideGateOf(other, true)) {
        ride->OnRacerEnter(*this);
    } else if (other.CompareTag("ADS")) {
        // The gate is removed as it is touched, so it asks for an advertisement once only.
        engine::Destroy(other.gameObject());
        ShowInterPassStage();
    } else if (other.CompareTag("Booster")) {
        AdsManager* ads = AdsManager::Instance.get();
        // Leaving before the pickup is destroyed keeps it on the course, so it can be touched
        // again when a reward is ready.
        if (!ads || !engine::Engine::Current().device().isOnline() || !ads->IsRewardReady()) return;
        if (engine::Transform* holder = other.transform().parent()) engine::Destroy(holder->gameObject());
        engine::Ref<PlayerController> self(this);
        ads->ShowReward([self](bool earned) {
            if (PlayerController* racer = self.get()) racer->Buff(earned);
        });
    } else if (other.CompareTag("WU")) {
        _onU = true;
    } else if (other.CompareTag("WD")) {
        _onD = true;
    } else if (other.CompareTag("WL")) {
        _onL = true;
    } else if (other.CompareTag("WR")) {
        _onR = true;
    }
}

void PlayerController::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("WU"))
        _onU = false;
    else if (other.CompareTag("WD"))
        _onD = false;
    else if (other.CompareTag("WL"))
        _onL = false;
    else if (other.CompareTag("WR"))
        _onR = false;
}

void PlayerController::ShowInterPassStage() {
    AdsManager* ads = AdsManager::Instance.get();
    // Passing a gate on the first stage, 0, shows no advertisement.
    if (curStage != 0 && ads && !ads->isSpamAds) ads->ShowInterstitial(nullptr, false);
}

void PlayerController::Buff(bool b) {
    if (b) SetBuff();
}

void PlayerController::SetBuff() {
    engine::Ref<PlayerController> self(this);
    if (GameManager* gm = GameManager::ins.get())
        gm->StartCoroutine(ie_Buff(self, tunables.boosterSeconds));
    else
        StartCoroutine(ie_Buff(self, tunables.boosterSeconds));
}

// Static and given a Ref, because it normally runs on the game manager and may outlast the racer,
// which is looked up again after the wait. The lift of 0.2 has to be matched by the one in
// StopBuff.
engine::Sequence PlayerController::ie_Buff(engine::Ref<PlayerController> racer, float seconds) {
    if (PlayerController* r = racer.get()) {
        if (CharacterEvent* events = r->charEvent.get()) events->SetBooster(true);
        r->isBooster = true;
        if (engine::GameObject* body = r->transRotate.get())
            body->transform().setLocalPosition(body->transform().localPosition() + Vec3(0.f, 0.2f, 0.f));
    }
    co_await engine::Wait(seconds);
    if (PlayerController* r = racer.get()) r->StopBuff();
}

// Call this only to end a booster that was started: it lowers the body by 0.2 without checking, so
// an extra call would leave it too low.
void PlayerController::StopBuff() {
    if (CharacterEvent* events = charEvent.get()) events->SetBooster(false);
    if (engine::GameObject* body = transRotate.get())
        body->transform().setLocalPosition(body->transform().localPosition() - Vec3(0.f, 0.2f, 0.f));
    isBooster = false;
}

// Every check comes before the first change, so a skin that is unknown or has no model leaves both
// record and racer as they were. The new model goes under the old one's parent, which is why the
// old one is destroyed only afterwards. anim and charEvent are then pointed at the new model, and
// the record is saved last.
void PlayerController::WearSkin(PlayerSkin skinId) {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    const SkinInfo* skin = data->Register().Find(skinId);
    if (!skin || !skin->model) return;
    PlayerData& record = data->playerData;
    if (!record.CheckSkinCollected(skinId)) record.skinCollected.push_back(skinId);
    record.skinUsed = skinId;

    engine::Animator* oldModel = anim.get();
    engine::Transform* holder = oldModel ? oldModel->transform().parent() : nullptr;
    if (!holder)
        if (engine::GameObject* body = transRotate.get()) holder = &body->transform();
    engine::GameObject& model = engine::Instantiate(*skin->model, holder);
    model.transform().setLocalPosition(Vec3(0.f));
    model.transform().setLocalRotation(engine::math::Identity());
    model.transform().setLocalScale(Vec3(1.f));
    if (oldModel) engine::DestroyImmediate(oldModel->gameObject());

    anim = model.GetComponentInChildren<engine::Animator>(true);
    charEvent = model.GetComponentInChildren<CharacterEvent>(true);
    if (CharacterEvent* events = charEvent.get()) events->main = engine::Ref<CharacterBase>(this);
    data->SaveData();
}

// Wearing the skin also records it as owned, so this collects the skin it tries on.
void PlayerController::TestSkin() {
    if (const DataManager* data = DataManager::Instance()) WearSkin(data->playerData.GetSkinNotCollected());
}

}  // namespace snowbridge
