/*
 * Drives the game frame by frame and reports what happened in its races. PlayRun sets up the
 * input, then after each engine step lets a RaceWatcher look at the game's own state: the current
 * GameManager, the RaceRecord and the racers' stages. The watcher takes running totals of events,
 * sounds, vibrations and ads, and reports a finished race as the difference between two such
 * readings. Observe has to run once after every step, because falls and the start of play are
 * noticed by comparing one frame with the next.
 */
#include "app/RaceRun.h"

#include <algorithm>
#include <vector>

#include "app/Scripts.h"
#include "audio/SoundController.h"
#include "devtools/AutoPilot.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/input/PointerInput.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "game/GameManager.h"
#include "game/RaceRecord.h"
#include "progress/DataManager.h"
#include "racers/CharacterBase.h"
#include "racers/ScoreWin.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "services/LocalAdsDriver.h"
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

// The watcher is built after the bot and script are in place but before beforeFirstFrame, so
// whatever that callback triggers already counts. A script that cannot be loaded throws before any
// frame has run.
RaceSummary PlayRun(engine::Engine& engine, const RunSetup& setup) {
    if (setup.autoplay) {
        engine::GameObject& bot = engine.scenes().activeScene().CreateGameObject("AutoPilot");
        bot.AddComponent<AutoPilot>();
        // The run passes through several scenes, and an ordinary object would be destroyed with
        // the scene it was made in, leaving later races without a player.
        engine::DontDestroyOnLoad(bot);
    }
    if (!setup.script.empty()) engine.input().Play(LoadInputScript(setup.script));
    RaceWatcher watcher(engine, setup.seed);
    if (setup.beforeFirstFrame) setup.beforeFirstFrame();
    for (std::int64_t frame = 0; frame < setup.frameLimit && !engine.quitRequested(); ++frame) {
        engine.Step(setup.frameSeconds ? setup.frameSeconds() : engine::Engine::kHeadlessStep);
        watcher.Observe();
        // Checked before afterFrame, so the frame that completes the last race asked for ends the
        // run without that callback.
        if (setup.stopAfterRaces > 0 && watcher.racesEnded() >= setup.stopAfterRaces) break;
        if (setup.afterFrame && !setup.afterFrame()) break;
    }
    return watcher.Summarize();
}

nlohmann::ordered_json RaceSummary::ToJson() const {
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["level"] = level;
    // An absent winner or multiplier is written as null rather than left out, so the keys are the
    // same for every run.
    j["winner"] = winner ? nlohmann::ordered_json(*winner) : nlohmann::ordered_json(nullptr);
    j["multiplier"] = multiplier ? nlohmann::ordered_json(*multiplier) : nlohmann::ordered_json(nullptr);
    j["goldBefore"] = goldBefore;
    j["goldAfter"] = goldAfter;
    j["levelSaved"] = levelSaved;
    // Rounds to milliseconds: 12.34567 becomes 12345.67, then 12346, then 12.346.
    j["raceSeconds"] = std::round(raceSeconds * 1000.0) / 1000.0;
    j["events"] = events;
    j["sounds"] = {{"hit", soundHit}, {"win", soundWin}, {"hyu", soundHyu}};
    j["vibrations"] = vibrations;
    j["hits"] = hits;
    j["ads"] = {{"interstitialShown", interstitialShown},
                {"rewardedShown", rewardedShown},
                {"rewardEarned", rewardEarned},
                {"bannerShown", bannerShown}};
    j["racesEnded"] = racesEnded;
    return j;
}

namespace {

const sdk::LocalAdService* HouseAds() {
    const AdsManager* ads = AdsManager::Instance.get();
    const LocalAdsDriver* driver = ads ? ads->GetComponent<LocalAdsDriver>() : nullptr;
    return driver ? driver->service.get() : nullptr;
}

// The events the analytics SDK has kept so far (none without one that keeps them). Read every frame
// between races, so it copies nothing.
const std::vector<sdk::AnalyticsEvent>& EventsSent() {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<sdk::AnalyticsEvent> none;
    if (FirebaseManager* fb = FirebaseManager::Instance.get())
        if (const auto* rec = dynamic_cast<const sdk::RecordingAnalytics*>(fb->analytics().get()))
            return rec->events;
    return none;
}

// Lists the events from index `first` on. With `first` equal to the number kept, the result is an
// empty array, not null.
nlohmann::ordered_json EventsFrom(std::size_t first) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const std::vector<sdk::AnalyticsEvent>& all = EventsSent();
    for (std::size_t i = first; i < all.size(); ++i) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& p : all[i].parameters)
            std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        list.push_back({{"name", all[i].name}, {"params", params}});
    }
    return list;
}

}  // namespace

RaceWatcher::RaceWatcher(engine::Engine& engine, std::uint64_t seed) : engine_(engine), seed_(seed) {
    beforePlay_ = CountsNow();
}

// These are totals, not per-race figures; EndRace subtracts two of them. A source that is not
// there, such as a device that is not headless or a missing ad service, leaves its counts at 0, so
// its differences are 0 too.
RaceWatcher::Counts RaceWatcher::CountsNow() const {
    Counts c;
    c.events = EventsSent().size();
    const engine::AudioRecorder& audio = engine::Audio::Recorder();
    c.hit = audio.Count("hit");
    c.win = audio.Count("win");
    c.hyu = audio.Count("hyu");
    if (auto* dev = dynamic_cast<engine::HeadlessDevice*>(&engine_.device())) c.vibrations = dev->vibrations;
    if (const sdk::LocalAdService* ads = HouseAds()) {
        c.interstitials = ads->stats().interstitialShown;
        c.rewarded = ads->stats().rewardedShown;
        c.earned = ads->stats().rewardEarned;
    }
    return c;
}

// Needs a live GameManager, which Observe has checked. Everything the previous race left in the
// per-race fields is overwritten here.
void RaceWatcher::BeginRace() {
    GameManager* gm = GameManager::ins.get();
    gameManagerId_ = gm->instanceId();
    level_ = gm->level;
    goldBefore_ = CurrentGold();
    // Takes the reading of the last idle frame, not a new one. If 5 events were kept then and the
    // start frame sent 2 more, the race's list begins at index 5 and includes both.
    atStart_ = beforePlay_;
    winner_ = -1;
    raceSeconds_ = 0.0;
    hits_ = 0;
    decidedAt_ = -1.0;
    racers_.clear();
    // The list is fixed here, so a racer created later is not watched. Each starts as not down, so
    // one already in the Die stage counts as a hit in this same Observe call.
    for (CharacterBase* c : engine::FindObjectsOfType<CharacterBase>(false)) racers_.push_back({*c, false});
}

void RaceWatcher::EndRace() {
    const Counts now = CountsNow();
    // Read before the next line resets the whole summary, which would otherwise lose the running
    // count of races.
    const int ended = ended_.racesEnded + 1;
    ended_ = RaceSummary{};
    ended_.racesEnded = ended;
    ended_.seed = seed_;
    ended_.level = level_;
    ended_.winner = winner_;
    // The multiplier is filled in for winner 0; for another winner it stays empty and appears as
    // null in the JSON.
    if (winner_ == 0) ended_.multiplier = ScoreWin::score;
    ended_.goldBefore = goldBefore_;
    ended_.goldAfter = CurrentGold();
    ended_.levelSaved = engine_.prefs().StoredInt(PlayerPrefKeys::LEVEL, 0);
    ended_.raceSeconds = raceSeconds_;
    ended_.events = EventsFrom(atStart_.events);
    ended_.soundHit = now.hit - atStart_.hit;
    ended_.soundWin = now.win - atStart_.win;
    ended_.soundHyu = now.hyu - atStart_.hyu;
    ended_.vibrations = now.vibrations - atStart_.vibrations;
    ended_.hits = hits_;
    ended_.interstitialShown = now.interstitials - atStart_.interstitials;
    ended_.rewardedShown = now.rewarded - atStart_.rewarded;
    ended_.rewardEarned = now.earned - atStart_.earned;
    // Unlike the counts around it, this is a flag for the whole run and is not measured from the
    // start of the race.
    ended_.bannerShown = HouseAds() && HouseAds()->stats().bannerShown;
    // The id must be remembered before it is cleared. It stops Observe from starting a second race
    // while the same GameManager still has play switched on.
    lastEndedId_ = gameManagerId_;
    gameManagerId_ = 0;
    racers_.clear();
    beforePlay_ = now;
}

// Moves between three states: no race (gameManagerId_ is 0), racing (winner_ below 0) and decided
// (winner_ set, waiting for the end-of-level logic). The frame that begins a race goes on through
// the checks below, so its falls count as well.
void RaceWatcher::Observe() {
    GameManager* gm = GameManager::ins.get();
    if (gameManagerId_ == 0) {
        // A race begins when play switches on in a game scene whose race has not ended yet.
        if (!(gm && gm->isGamePlaying && gm->instanceId() != lastEndedId_)) {
            beforePlay_ = CountsNow();
            return;
        }
        BeginRace();
    }
    // False once a reload has replaced the GameManager or the scene has none.
    const bool sameScene = gm && gm->instanceId() == gameManagerId_;
    // A knock-over is a racer going down; count each fall once.
    for (Watched& w : racers_)
        if (const CharacterBase* c = w.racer.get()) {
            const bool down = c->_stage == CharacterStage::Die;
            // Only the change into Die counts: stages up, down, down, up, down give 2 hits. Falls
            // after the win count too, until EndRace runs.
            if (down && !w.down) ++hits_;
            w.down = down;
        }
    // The winner is taken once and then kept, even if the record changes during a reload. The
    // record has to be back below 0 when play starts, since BeginRace resets only winner_ and this
    // line reads the record in the same frame.
    if (winner_ < 0 && RaceRecord::winnerId >= 0) {
        winner_ = RaceRecord::winnerId;
        raceSeconds_ = RaceRecord::endedAt - RaceRecord::startedAt;
        decidedAt_ = engine_.clock().time;
    }
    if (winner_ < 0) {
        // Left for the home screen before anyone won: that race did not end.
        if (!sameScene) {
            // Neither ended_ nor lastEndedId_ changes, so the abandoned race adds nothing to
            // racesEnded.
            gameManagerId_ = 0;
            racers_.clear();
            beforePlay_ = CountsNow();
        }
        return;
    }
    const double since = engine_.clock().time - decidedAt_;
    // For a race decided at 50 s: with no offer open it ends at 54 s; with an offer answered at 60
    // s it ends then; with one left open it ends at 80 s. Leaving the scene ends it at once.
    if (!sameScene || (since >= kEndOfLevelSeconds && !OfferOpen()) || since >= kOfferPatienceSeconds)
        EndRace();
}

RaceSummary RaceWatcher::Summarize() const {
    if (ended_.racesEnded > 0) return ended_;
    // No race ended: what the run holds so far, with the race in progress if there is one.
    RaceSummary s;
    s.seed = seed_;
    const GameManager* gm = GameManager::ins.get();
    const bool racing = gameManagerId_ != 0;
    // Prefers the level of the race in progress, then that of the current GameManager, then the
    // saved one.
    s.level = racing ? level_ : (gm ? gm->level : engine::PlayerPrefs::GetInt(PlayerPrefKeys::LEVEL, 0));
    s.goldAfter = CurrentGold();
    s.goldBefore = racing ? goldBefore_ : s.goldAfter;
    s.levelSaved = engine_.prefs().StoredInt(PlayerPrefKeys::LEVEL, 0);
    s.raceSeconds = racing ? engine_.clock().time - RaceRecord::startedAt : 0.0;
    // Here events and counts cover the whole run, not just the race in progress, and nothing is
    // subtracted from them.
    s.events = EventsFrom(0);
    const Counts now = CountsNow();
    s.soundHit = now.hit;
    s.soundWin = now.win;
    s.soundHyu = now.hyu;
    s.vibrations = now.vibrations;
    s.hits = hits_;
    s.interstitialShown = now.interstitials;
    s.rewardedShown = now.rewarded;
    s.rewardEarned = now.earned;
    s.bannerShown = HouseAds() && HouseAds()->stats().bannerShown;
    return s;
}

}  // namespace snowbridge::app
