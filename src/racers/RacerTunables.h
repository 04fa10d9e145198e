#pragma once
// The numbers that shape how the racers move, read from assets/racers/tuning.json; the defaults here are
// the game's own values, which the shipped file repeats.
namespace snowbridge {

struct PlayerTunables {
    float turnShare = 0.15f;       // share of the way to the stick's heading turned each frame on land
    float runFastAfter = 3.f;      // seconds of running before the faster run on land
    float iceRunFastAfter = 4.f;   // seconds of running before the faster run pose on a sliding ice bridge
    float iceSpeedFactor = 1.25f;  // speed sliding on ice, as a share of the walking speed
    float boosterFactor = 1.5f;    // step length and running time gained while boosted, as a factor
    float boosterSeconds = 15.f;   // how long a booster lasts, seconds
    float downTime = 2.f;          // seconds lying down after a hit
};

struct ComputerTunables {
    float startDelay = 0.75f;     // seconds from the start of play to the first walk
    float downTime = 2.25f;       // seconds lying down after a hit
    float getUpDelay = 0.35f;     // seconds from getting up to walking again
    float runFastAfter = 4.f;     // seconds of running before the push pose
    float iceFactor = 1.2f;       // climbing speed on ice bridges, as a factor of the walking speed
    float catchUpFactor = 1.5f;   // walking speed factor while the player is behind
    float firstLevelSpeed = 4.f;  // walking speed on the first level, units per second
    // Walking speed on a later level L (counted from 0): min(speedBase + speedPerLevel * (L + 1), speedMax).
    float speedBase = 4.5f;
    float speedPerLevel = 0.5f;
    float speedMax = 6.f;
    float hitSoundRange = 30.f;  // a hit this close to the player is heard, units
    float breakScale = 0.4f;     // a snowball shrunk to this scale or below breaks
};

}  // namespace snowbridge
