#pragma once
// AutoPilot: a bot that plays the player's racer the way a sensible person would, through the same
// finger on the same joystick: it gathers snow on the island, walks onto its own bridge when the ball is
// big enough to build it, crosses, goes back for more when the snow runs out, and steers clear of bigger
// snowballs when it can. It never moves the racer itself. Between races it taps the screens as a
// person would: start on the home screen, and no thanks to the free-skin offer (it needs an ad). It
// lives across scene loads, so one bot plays race after race.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Joystick.h"
#include "engine/input/PointerInput.h"

namespace snowbridge {

class CharacterBase;

class AutoPilot : public engine::Component {
  public:
    // Where the finger rests and how far it pushes, in screen pixels.
    engine::Vec2 fingerHome{270.f, 300.f};
    float pushRadius = 60.f;
    // Frames a control must have been there to press before the bot taps it, as a person takes a moment
    // to see the screen.
    int framesToLook = 30;

    // The direction the bot wants this frame, as joystick inputs (h, v); zero means let go.
    engine::Vec2 Decide();

  protected:
    void Update() override;
    // Between races: the control to tap now, if any: the offer's decline button once it shows, else
    // the home screen's start button once a press there would reach it.
    engine::GameObject* WhatToTap() const;

  private:
    engine::Vec2 Gather(const CharacterBase& me, engine::Vec3 pos);
    engine::Vec2 Steer(engine::Vec3 from, engine::Vec3 to) const;
    engine::Vec2 AvoidBigger(const CharacterBase& me, engine::Vec3 pos, engine::Vec2 wish) const;

    // The racers and the stick of this scene, looked up once.
    void ForgetScene();

    std::vector<engine::Ref<CharacterBase>> racers_;
    std::uint64_t sceneOf_ = 0;  // The game controller the lookups belong to.
    engine::Vec2 tapAt_{0.f};
    int lookedFor_ = 0;  // Frames the control to tap has been there.
    engine::Ref<engine::Joystick> stick_;
    bool lookedUp_ = false;
    bool fingerDown_ = false;
    bool tapping_ = false;
    int waypoint_ = 0;
    int waypointStage_ = -1;
    bool goingBack_ = false;
};

}  // namespace snowbridge
