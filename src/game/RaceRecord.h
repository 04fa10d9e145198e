#pragma once
// What the last race came to: who won and when play ran. It outlives the game scene, which the end of a
// level reloads, so that a headless run can report on the race it watched.
namespace snowbridge {

struct RaceRecord {
    static inline int winnerId = -1;  // The id handed to GameManager.SetEndGame; -1 while undecided.
    static inline double startedAt = -1.0;
    static inline double endedAt = -1.0;

    static void Reset() {
        winnerId = -1;
        startedAt = endedAt = -1.0;
    }
};

}  // namespace snowbridge
