#pragma once
// One race played headless from the start command to the end of the level, and what happened in it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
}

namespace snowbridge {
class CharacterBase;
}

namespace snowbridge::app {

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

    nlohmann::ordered_json ToJson() const;
};

struct RaceSetup {
    std::uint64_t seed = 1;
    bool autoplay = false;     // The bot steers the player.
    std::string script;        // Or timed input from this file.
    std::int64_t frameLimit = 36000;
    // Real seconds of each frame; empty: the fixed headless step.
    std::function<float()> frameSeconds;
    // Leave the start to the home screen's button instead of pressing it at once.
    bool waitForStart = false;
};

// Plays one race in an engine whose scenes are registered and whose start-up scene is loaded: runs
// until the level is set up, starts play as the home screen's button would, and runs until the
// end-of-level logic is done with the race or the frames run out. Throws engine::InputScriptError for a
// bad script.
RaceSummary PlayRace(engine::Engine& engine, const RaceSetup& setup);

// The player's gold in the live record (0 without a data manager).
int CurrentGold();

// Watches a race in an engine whose game scene is loaded: counts knock-overs each frame and notes when
// the end-of-level logic is done with the race.
class RaceWatcher {
public:
    explicit RaceWatcher(engine::Engine& engine) : engine_(engine) {}
    // Once a frame, after Step.
    void Observe();
    // The race has been decided and the end-of-level logic has reloaded the scene (or saved the win).
    bool finished() const { return finished_; }
    RaceSummary Summarize(std::uint64_t seed, int level, int goldBefore) const;

private:
    engine::Engine& engine_;
    std::uint64_t gameManagerId_ = 0;  // The instance the race ran in.
    int winner_ = -1;
    double raceSeconds_ = 0.0;
    int hits_ = 0;
    bool finished_ = false;
    double decidedAt_ = -1.0;
    struct Watched {
        engine::Ref<CharacterBase> racer;
        bool down = false;
    };
    std::vector<Watched> racers_;  // Looked up when play starts; was each down last frame.
};

}  // namespace snowbridge::app
