#pragma once
// A run of the game driven by the game's own flow (loading screen, home screen, races, reloads), and
// what happened in the races that ended in it.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
}

namespace snowbridge {
class CharacterBase;
}

namespace snowbridge::app {

// The last race that ended in a run: its level, winner, gold, and what it sent, sounded and shook.
struct RaceSummary {
    std::uint64_t seed = 0;
    int level = 0;
    std::optional<int> winner;
    std::optional<int> multiplier;
    int goldBefore = 0;
    int goldAfter = 0;
    int levelSaved = 0;
    double raceSeconds = 0.0;
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    int soundHit = 0, soundWin = 0, soundHyu = 0;
    int vibrations = 0;
    int hits = 0;
    // The house ads shown in the race (the banner: whether it has shown in the run).
    int interstitialShown = 0, rewardedShown = 0, rewardEarned = 0;
    bool bannerShown = false;
    // How many races ended in the run; 0 means nothing above describes a finished race.
    int racesEnded = 0;

    nlohmann::ordered_json ToJson() const;
};

struct RunSetup {
    std::uint64_t seed = 1;
    bool autoplay = false;  // The bot plays: it taps start on the home screen and steers.
    std::string script;     // Or timed input from this file, counted from the start of the run.
    std::int64_t frameLimit = 36000;
    // Stop once the end-of-level logic is done with this many races; 0 never stops for races.
    int stopAfterRaces = 1;
    // Real seconds of each frame; empty: the fixed headless step.
    std::function<float()> frameSeconds;
    // Called after every frame; returning false stops the run.
    std::function<bool()> afterFrame;
    // Called once before the first frame, and with the draws and triangles of each frame a window drew.
    std::function<void()> beforeFirstFrame;
    std::function<void(int draws, std::int64_t triangles)> drawn;
};

// Runs the game in an engine whose scenes are registered and whose first scene is loaded, frame by
// frame, until the frames run out, the app quits, or the races asked for have ended. Nothing here
// starts a race: a person, the bot or the script presses start on the home screen. Throws
// engine::InputScriptError for a bad script.
RaceSummary PlayRun(engine::Engine& engine, const RunSetup& setup);

// The player's gold in the live record (0 without a data manager).
int CurrentGold();

// Watches the races of a run: counts knock-overs each frame, notes when play starts on a freshly loaded
// game scene and when the end-of-level logic is done with the race, and keeps the last race that ended.
class RaceWatcher {
  public:
    // Counts from now on: what happened before it was made belongs to no race it reports.
    explicit RaceWatcher(engine::Engine& engine, std::uint64_t seed = 0);
    // Once a frame, after Step.
    void Observe();
    int racesEnded() const { return ended_.racesEnded; }
    // The last race that ended; while none has, what the run holds so far.
    RaceSummary Summarize() const;

  private:
    struct Counts {
        std::size_t events = 0;
        int hit = 0, win = 0, hyu = 0, vibrations = 0;
        int interstitials = 0, rewarded = 0, earned = 0;
    };
    Counts CountsNow() const;
    void BeginRace();
    void EndRace();

    engine::Engine& engine_;
    std::uint64_t seed_;
    Counts beforePlay_;  // As of the last frame without play, so the start frame's own events count.
    // The race in progress.
    std::uint64_t gameManagerId_ = 0;
    int level_ = 0;
    int goldBefore_ = 0;
    Counts atStart_;
    int winner_ = -1;
    double raceSeconds_ = 0.0;
    int hits_ = 0;
    double decidedAt_ = -1.0;
    struct Watched {
        engine::Ref<CharacterBase> racer;
        bool down = false;
    };
    std::vector<Watched> racers_;
    std::uint64_t lastEndedId_ = 0;  // A scene whose race has ended plays no second race.
    RaceSummary ended_;
};

}  // namespace snowbridge::app
