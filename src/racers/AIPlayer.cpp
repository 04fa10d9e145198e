/*
 * Drives a computer racer through a loop of tweened walks: MoveAI crosses the island to the foot
 * of the racer's bridge, Climb goes over the bridge, and RefreshMove starts the next round when
 * that walk completes. The start-up coroutine waits for the managers before it sets the racer up,
 * and for play to begin before the first move. Meanwhile Update keeps the trail, body, running
 * stage and snowball in step through _timeRun. A hit or a broken snowball kills the current walk
 * and enters the loop again; while isBlockControl is set, no new walk starts.
 */
#include "racers/AIPlayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "audio/VibrationsManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Timer.h"
#include "game/GameManager.h"
#include "level/Bridge.h"
#include "level/ConnectorManager.h"
#include "level/IsLandManager.h"
#include "level/MapManager.h"
#include "racers/HumanName.h"
#include "racers/PlayerController.h"
#include "racers/RideGate.h"
#include "racers/RouteTween.h"

namespace snowbridge {

namespace {

bool IsIceBridge(BridgeType type) {
    return type == BridgeType::Ice || type == BridgeType::Ice_Auto;
}

// Every move of a computer racer: speed-based, linear, facing along the path and turning only about
// the vertical axis.
engine::Tween WalkPath(engine::Transform& target, std::vector<engine::Vec3> path, float speed,
                       engine::PathType type) {
    return SteadyRouteTween(target, std::move(path), speed, type)
        .SetLookAt(0.f)
        .SetLockRotation(engine::AxisConstraint::X | engine::AxisConstraint::Z);
}

}  // namespace

// Level 4 gives five times speedPerLevel plus speedBase, held to speedMax. Level 0 skips both the
// formula and the cap.
float AIPlayer::WalkSpeedForLevel(int level) const {
    if (level == 0) return tunables.firstLevelSpeed;
    return std::min(static_cast<float>(level + 1) * tunables.speedPerLevel + tunables.speedBase,
                    tunables.speedMax);
}

void AIPlayer::Start() {
    StartCoroutine(ie_Start());
}

engine::Sequence AIPlayer::ie_Start() {
    // The racer's number, colour, name and island all come from these managers, so nothing is read
    // until they are there and set up.
    co_await engine::Until(
        [] { return GameManager::ins && GameManager::ins->isSetupDone && MapManager::ins; });
    idCharacter = GameManager::ins->GetIdChar();
    const auto& materials = MapManager::ins->listMaterial;
    if (idCharacter < static_cast<int>(materials.size())) {
        if (engine::MeshRenderer* body = mesh.get())
            body->material = materials[static_cast<std::size_t>(idCharacter)];
    } else {
        // Colouring from past the end of the list would read nothing; the racer keeps its own look.
        engine::Debug::LogError("AIPlayer: no colour in listMaterial for racer " +
                                std::to_string(idCharacter) + " (" + std::to_string(materials.size()) +
                                " materials)");
    }
    // Set before Init, whose FindIsland call picks the island by curStage.
    curStage = 0;
    Init();
    if (engine::Text* label = txtName.get()) {
        if (const HumanName* names = GameManager::ins->humanName.get())
            label->text = names->info.GetRandomName();
        else
            engine::Debug::LogError("AIPlayer: the game controller holds no name list");
    }
    _stage = CharacterStage::Idle;
    // The racer is fully dressed but idle up to here; this wait keeps it from setting off before
    // play begins.
    co_await engine::Until([] { return GameManager::ins && GameManager::ins->isGamePlaying; });
    RefreshMove(tunables.startDelay);
}

// Runs at the start and again after each fall. It resets the run time, snowball and speed but
// leaves curStage alone, so a fallen racer goes on from the stage it had reached.
void AIPlayer::Init() {
    _timeRun = 0.f;
    _stage = CharacterStage::Idle;
    SnowBallBreak();
    SnowBallBonce();
    _isFirstAnim = false;
    _isMoveUp = false;
    isCanHit = true;
    _curSpeed = WalkSpeedForLevel(GameManager::ins ? GameManager::ins->level : 0);
    speed = _curSpeed;
    FindIsland();
}

// Picks the bridge by stage and racer number. Null when there is no connector manager; the callers
// then start no walk.
Bridge* AIPlayer::Connector() const {
    const ConnectorManager* connectors = ConnectorManager::ins.get();
    return connectors ? connectors->GetConnector(curStage, idCharacter) : nullptr;
}

float AIPlayer::BridgeSpeed(const Bridge& connector) const {
    return IsIceBridge(connector.type) ? _curSpeed * tunables.iceFactor : _curSpeed;
}

// A point one step back from the bridge's position, where the island walk ends and the climb
// begins.
engine::Vec3 AIPlayer::BridgeStart(const Bridge& connector) {
    return connector.transform().position() - engine::math::Forward();
}

// Off a bridge this goes straight to MoveAI. On one, the racer first walks back to the bridge's
// start and MoveAI follows on arrival; `delay` is not used in that case.
void AIPlayer::RefreshMove(float delay) {
    if (isBlockControl) return;
    if (engine::Animator* a = anim.get())
        a->SetFloat("slide_stage", static_cast<float>(engine::Random::Range(0, 3)) * 0.5f);
    SnowBallBonce();
    if (!_isInBridge) {
        MoveAI(delay);
        return;
    }
    Bridge* connector = Connector();
    if (!connector) return;
    _isMoveUp = false;
    // The tween callbacks run after this function has returned, so they hold a Ref and test it
    // instead of relying on `this`.
    engine::Ref<AIPlayer> self(this);
    WalkPath(transform(), {transform().position(), BridgeStart(*connector)}, BridgeSpeed(*connector),
             engine::PathType::Linear)
        .SetLink(*this)
        .OnUpdate([self] {
            if (AIPlayer* me = self.get()) me->_oldstage = CharacterStage::None;
        })
        .OnComplete([self] {
            if (AIPlayer* me = self.get()) me->MoveAI(0.f);
        });
}

// Plans the walk over the island to the bridge and hands over to Climb when it completes. Without
// a bridge or an island the racer stays where it is.
void AIPlayer::MoveAI(float delay) {
    if (isBlockControl) return;
    Bridge* connector = Connector();
    if (!connector) return;
    if (engine::Animator* a = anim.get())
        a->SetFloat("slide_stage", static_cast<float>(engine::Random::Range(0, 3)) * 0.5f);
    IsLandManager* island = _mainIsland.get();
    if (!island) {
        engine::Debug::LogError("AIPlayer.MoveAI: racer " + std::to_string(idCharacter) +
                                " has no island at stage " + std::to_string(curStage));
        return;
    }
    const engine::Vec3 start = BridgeStart(*connector);
    std::vector<engine::Vec3> path =
        island->GetPath(transform().position(), start, engine::Random::Range(2, 4));
    // A racer still on the bridge takes the bridge's start as its second point, so it leaves the
    // bridge before it crosses the island.
    if (_isInBridge && path.size() > 1) path[1] = start;

    engine::Ref<AIPlayer> self(this);
    // Uses the same delay as the walk below, so the running stage begins together with the
    // movement. Update advances the stage only from one of the Run stages, so without this step
    // the run time would not grow.
    engine::Timer::Schedule(*this, delay, [self] {
        if (AIPlayer* me = self.get()) {
            me->_oldstage = CharacterStage::None;
            me->_stage = CharacterStage::Run0;
        }
    });
    // Decided once per round; Climb multiplies by the same factor, so a boost lasts over the
    // bridge too.
    _buffSpeed = CheckPlayerBehind() ? tunables.catchUpFactor : 1.f;
    engine::Ref<Bridge> bridge(connector);
    WalkPath(transform(), std::move(path), _curSpeed * _buffSpeed, engine::PathType::CatmullRom)
        .SetDelay(delay)
        .SetLink(*this)
        .OnComplete([self, bridge] {
            if (AIPlayer* me = self.get()) me->Climb(bridge);
        });
}

// Takes a Ref because the bridge was chosen when the island walk was planned and is looked up
// again only on arrival. If the bridge or the island is gone, the racer stops here.
void AIPlayer::Climb(engine::Ref<Bridge> connector) {
    _isMoveUp = true;
    const Bridge* bridge = connector.get();
    const IsLandManager* island = _mainIsland.get();
    if (!bridge || !island) return;
    const float climbSpeed = BridgeSpeed(*bridge) * _buffSpeed;
    // Without an end marker the bridge's own position is the best guess of where it leads.
    const engine::Vec3 end =
        (bridge->endPos ? bridge->endPos->transform().position() : bridge->transform().position()) +
        engine::math::Forward() * 2.f;
    engine::Ref<AIPlayer> self(this);
    WalkPath(transform(), island->GetPathEnd(transform().position(), end), climbSpeed,
             engine::PathType::Linear)
        .SetLink(*this)
        .OnComplete([self] {
            if (AIPlayer* me = self.get()) me->RefreshMove(0.f);
        });
}

// The trail and the body's position are brought up to date even while control is blocked or the
// racer is down; the stage and snowball are not.
void AIPlayer::Update() {
    engine::GameObject* snow = objSnow.get();
    const bool snowShown = snow && snow->activeSelf();
    // Off a bridge with no snowball showing, the trail keeps its last setting.
    if (engine::TrailRenderer* trail = objTrail.get()) {
        if (_isInBridge || isBlockControl)
            trail->emitting = false;
        else if (snowShown)
            trail->emitting = true;
    }
    if (engine::Animator* a = anim.get()) {
        const engine::GameObject* top = transSnowTop.get();
        // In this stage the body is placed at transSnowTop; otherwise it returns to the racer's
        // own origin, which also undoes that placement once the stage ends.
        if (_stage == CharacterStage::Lava_Move && _isInBridge && top)
            a->transform().setPosition(top->transform().position());
        else
            a->transform().setLocalPosition(engine::Vec3{0.f});
    }
    if (isBlockControl || _stage == CharacterStage::Die) return;
    if (!_isInBridge) {
        if (_stage != CharacterStage::Run0 && _stage != CharacterStage::Run1 &&
            _stage != CharacterStage::Run2)
            return;
        // The stage follows from the run time before this frame is added: Run0 up to
        // timeCreateSnow, Run1 up to runFastAfter, Run2 beyond. _timeRun stands still while the
        // racer is idle.
        _stage = _timeRun <= timeCreateSnow          ? CharacterStage::Run0
                 : _timeRun <= tunables.runFastAfter ? CharacterStage::Run1
                                                     : CharacterStage::Run2;
        _timeRun += engine::Time::deltaTime();
    } else if (_stage == CharacterStage::Ice_Move_Auto) {
        // Here _stage stays as it is, so the running animation is chosen directly from the same
        // two time limits. The return below also keeps the ball from growing.
        if (engine::Animator* a = anim.get(); a && _isMoveUp)
            a->SetInteger("stage", _timeRun <= timeCreateSnow          ? 1
                                   : _timeRun <= tunables.runFastAfter ? 2
                                                                       : 3);
        return;
    }
    // Growth starts once the run time reaches timeCreateSnow, and goes on for as long as a ball is
    // showing.
    if (snowShown || _timeRun >= timeCreateSnow) ScaleBall();
}

// Shrinks the ball by `size`, not below zero, and returns whether any of it is left.
bool AIPlayer::DegSizeSnowBall(float size) {
    engine::GameObject* snow = objSnow.get();
    const float scale = snow ? snow->transform().localScale().x : 0.f;
    _tmpScale = std::max(0.f, scale - size);
    // Works the run time back from the new size, so the stage limits in Update follow the smaller
    // ball. If the scale falls to 1.0 with timeCreateSnow 0.4 and speedSnow 0.5, the run time
    // becomes 1.2.
    _timeRun = (_tmpScale - timeCreateSnow) / speedSnow;
    if (snow) snow->transform().setLocalScale(engine::Vec3{_tmpScale});
    if (_tmpScale <= tunables.breakScale) {
        SnowBallBreak();
        // The old walk must end before RefreshMove starts another on the same transform. While
        // control is blocked the tween is left running, and RefreshMove returns at once.
        if (!isBlockControl) engine::Tweens::Kill(transform());
        RefreshMove(0.f);
    }
    return _tmpScale > 0.f;
}

void AIPlayer::GetHit(engine::Transform& trans, bool isSound) {
    if (_stage == CharacterStage::Die || !isCanHit) return;
    if (isSound)
        if (VibrationsManager* vibration = VibrationsManager::instance.get()) vibration->TriggerLightImpact();
    // The sound depends on how near `trans` is to the human player, not on how near this racer is;
    // isSound governs only the vibration.
    if (const GameManager* gm = GameManager::ins.get())
        if (const PlayerController* human = gm->player.get())
            if (engine::math::Distance(trans.position(), human->transform().position()) <
                tunables.hitSoundRange)
                if (SoundController* sound = SoundController::ins.get()) sound->Sound_Hit();

    // Ends the current walk first, or the tween would go on carrying the racer along after it has
    // been knocked over.
    StopAllCoroutines();
    engine::Tweens::Kill(transform());
    KnockOver();

    engine::Ref<AIPlayer> self(this);
    engine::Timer::Schedule(*this, tunables.downTime, [self] {
        AIPlayer* me = self.get();
        if (!me) return;
        me->GetUp();
        // Init comes before RefreshMove because the next walk reads the speed and island that it
        // sets.
        me->Init();
        me->RefreshMove(me->tunables.getUpDelay);
    });
}

// The bridge is chosen by curStage and the path by _mainIsland, so both change together. A walk
// already under way is not touched; the new stage counts from the next one.
void AIPlayer::SetStage(int stage) {
    curStage = stage;
    FindIsland();
}

void AIPlayer::FindIsland() {
    const MapManager* map = MapManager::ins.get();
    // Covers a missing map and a negative stage too; each ends in the error line below.
    if (map && curStage >= 0 && curStage < static_cast<int>(map->listIsland.size())) {
        _mainIsland = map->listIsland[static_cast<std::size_t>(curStage)];
    } else {
        // Reading past the island list would crash; the racer keeps the island it had.
        engine::Debug::LogError("AIPlayer: no island " + std::to_string(curStage) + " on the course");
    }
}

void AIPlayer::ResetMove() {
    RefreshMove(0.f);
}

void AIPlayer::OnTriggerEnter(engine::Collider& other) {
    GameManager* gm = GameManager::ins.get();
    if (!gm || !gm->isGamePlaying) return;
    // A ride moves the racer about, in and out of volumes; meeting a ride's volume again while carried
    // must not take the racer over a second time in the middle of the ride.
    if (other.CompareTag("EndGame")) {
        // Reaching the end counts even while control is blocked, unlike the rides below.
        gm->SetEndGame(idCharacter, this);
    } else if (!isBlockControl) {
        if (RideGate* ride = RideGateOf(other, false)) ride->OnRacerEnter(*this);
    }
}

}  // namespace snowbridge
