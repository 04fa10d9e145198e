#pragma once
// The speeds and timings of the rides, read from assets/course/rides.json; the defaults here are the
// game's own values, which the shipped file repeats.
#include "engine/core/Math.h"

namespace snowbridge {

struct RailCarTunables {
    float jumpSeconds = 1.f;          // the hop from the lane into the seat, seconds
    float run1Speed = 10.f;           // the car up the first part of the rail, units per second
    float run2Speed = 20.f;           // the car down the rest, units per second
    float dropDelay = 2.25f;          // from the end of the rail to the racer's drop, seconds
    float looseCarSeconds = 3.f;      // how long the car that falls away stays, seconds
    float recoverSeconds = 1.25f;     // from the drop until the racer is in control again, seconds
    float bigSnowball = 4.f;          // a snowball above this scale lifts the racer in its seat
    float landingTurnSeconds = 0.5f;  // the racer turning upright after the drop, seconds
    engine::Vec3 dropVelocity{0.f, -20.f, 12.f};  // the racer thrown off the car, units per second
};

struct IceSlideTunables {
    float climbSpeed = 10.f;        // up onto the top of the slide, units per second
    float slideSpeed = 20.f;        // down the slide, units per second
    float secondClipDelay = 0.97f;  // from the top to the sliding pose, seconds
};

struct ElevatorTunables {
    float walkInSeconds = 0.5f;  // into the cabin, seconds
    float travelSeconds = 3.f;   // the cabin's journey, seconds
    float walkOutSeconds = 1.f;  // out onto the far island, seconds
    float doorSeconds = 0.3f;    // a door closing or opening, seconds
    float doorDrop = 2.f;        // how far the far door sinks to open, units
};

struct RideTunables {
    RailCarTunables railCar;
    IceSlideTunables iceSlide;
    ElevatorTunables elevator;
};

}  // namespace snowbridge
