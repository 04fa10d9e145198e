#include "app/RaceRun.h"

#include <algorithm>

#include "app/Scripts.h"
#include "audio/SoundController.h"
#include "devtools/AutoPilot.h"
#include "engine/input/PointerInput.h"
#include "progress/DataManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/prefs/PrefsStore.h"
#include "game/GameManager.h"
#include "game/RaceRecord.h"
#include "racers/CharacterBase.h"
#include "racers/ScoreWin.h"
#include "services/FirebaseManager.h"
#include "ui/CanvasManager.h"
#include "ui/Panel_UnlockSkin.h"

namespace snowbridge::app {

namespace {
// After a win the level is saved at once; after a loss the camera flies for 1.5 s and the replay comes
// 2 s later. A little more than that is the most the end of a level takes.
constexpr double kEndOfLevelSeconds = 4.0;
// The free-skin offer after a win holds the reload until it is answered; a run nobody answers it in
// still ends this long after the finish.
constexpr double kOfferPatienceSeconds = 30.0;

bool OfferOpen() {
    const CanvasManager* cm = CanvasManager::ins.get();
    const Panel_UnlockSkin* offer = cm ? cm->panelUnlockSkin.get() : nullptr;
    return offer && offer->gameObject().activeInHierarchy();
}
}  // namespace

int CurrentGold() {
    const DataManager* dm = DataManager::Instance();
    return dm ? dm->playerData.coinCollected : 0;
}

RaceSummary PlayRace(engine::Engine& engine, const RaceSetup& setup) {
    auto step = [&] { engine.Step(setup.frameSeconds ? setup.frameSeconds() : engine::Engine::kHeadlessStep); };
    std::int64_t frame = 0;
    for (; frame < setup.frameLimit && !(GameManager::ins && GameManager::ins->isSetupDone) && !engine.quitRequested();
         ++frame)
        step();
    engine::Scene& scene = engine.scenes().activeScene();
    if (setup.autoplay) scene.CreateGameObject("AutoPilot").AddComponent<AutoPilot>();
    if (!setup.script.empty()) engine.input().Play(LoadInputScript(setup.script));
    if (setup.waitForStart) {
        // A person presses start on the home screen (or changes level there first).
        for (; frame < setup.frameLimit && !(GameManager::ins && GameManager::ins->isGamePlaying) &&
               !engine.quitRequested();
             ++frame)
            step();
    } else if (GameManager::ins) {
        GameManager::ins->StartGame();
    }
    const int level = GameManager::ins ? GameManager::ins->level : 0;
    const int goldBefore = CurrentGold();
    RaceWatcher watcher(engine);
    for (; frame < setup.frameLimit && !watcher.finished() && !engine.quitRequested(); ++frame) {
        step();
        watcher.Observe();
    }
    return watcher.Summarize(setup.seed, level, goldBefore);
}

nlohmann::ordered_json RaceSummary::ToJson() const {
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["level"] = level;
    j["winner"] = winner ? nlohmann::ordered_json(*winner) : nlohmann::ordered_json(nullptr);
    j["multiplier"] = multiplier ? nlohmann::ordered_json(*multiplier) : nlohmann::ordered_json(nullptr);
    j["goldBefore"] = goldBefore;
    j["goldAfter"] = goldAfter;
    j["levelSaved"] = levelSaved;
    j["raceSeconds"] = std::round(raceSeconds * 1000.0) / 1000.0;
    j["events"] = events;
    j["sounds"] = {{"hit", soundHit}, {"win", soundWin}, {"hyu", soundHyu}};
    j["vibrations"] = vibrations;
    j["hits"] = hits;
    return j;
}

void RaceWatcher::Observe() {
    GameManager* gm = GameManager::ins.get();
    if (gm && gameManagerId_ == 0 && gm->isGamePlaying) {
        gameManagerId_ = gm->instanceId();
        for (CharacterBase* c : engine::FindObjectsOfType<CharacterBase>(false)) racers_.push_back({*c, false});
    }
    if (gameManagerId_ == 0) return;
    const bool sameScene = gm && gm->instanceId() == gameManagerId_;
    // A knock-over is a racer going down; count each fall once.
    for (Watched& w : racers_)
        if (const CharacterBase* c = w.racer.get()) {
            const bool down = c->_stage == CharacterStage::Die;
            if (down && !w.down) ++hits_;
            w.down = down;
        }
    if (winner_ < 0 && RaceRecord::winnerId >= 0) {
        winner_ = RaceRecord::winnerId;
        raceSeconds_ = RaceRecord::endedAt - RaceRecord::startedAt;
        decidedAt_ = engine_.clock().time;
    }
    const double since = engine_.clock().time - decidedAt_;
    if (winner_ >= 0 && (!sameScene || (since >= kEndOfLevelSeconds && !OfferOpen()) || since >= kOfferPatienceSeconds))
        finished_ = true;
}

RaceSummary RaceWatcher::Summarize(std::uint64_t seed, int level, int goldBefore) const {
    RaceSummary s;
    s.seed = seed;
    s.level = level;
    if (winner_ >= 0) s.winner = winner_;
    if (winner_ == 0) s.multiplier = ScoreWin::score;
    s.goldBefore = goldBefore;
    s.goldAfter = CurrentGold();
    s.levelSaved = engine::PlayerPrefs::GetInt("Level", 0);
    s.raceSeconds = winner_ >= 0 ? raceSeconds_ : engine_.clock().time;
    if (FirebaseManager* fb = FirebaseManager::Instance.get())
        if (auto rec = std::dynamic_pointer_cast<sdk::RecordingAnalytics>(fb->analytics()))
            for (const sdk::AnalyticsEvent& e : rec->events) {
                nlohmann::ordered_json params = nlohmann::ordered_json::object();
                for (const auto& p : e.parameters)
                    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
                s.events.push_back({{"name", e.name}, {"params", params}});
            }
    const engine::AudioRecorder& audio = engine::Audio::Recorder();
    s.soundHit = audio.Count("hit");
    s.soundWin = audio.Count("win");
    s.soundHyu = audio.Count("hyu");
    if (auto* dev = dynamic_cast<engine::HeadlessDevice*>(&engine_.device())) s.vibrations = dev->vibrations;
    s.hits = hits_;
    return s;
}

}  // namespace snowbridge::app
