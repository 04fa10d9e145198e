#pragma once
// The elevator: the racer walks into a cabin that travels to the far side.
//
// A ride: 0.5 s walking in, the entry door closes behind the racer, 3 s of cabin travel to transEnd,
// the exit door opens and the racer walks 2.5 units out in 1 s; then control goes back. The cabin
// stays at the far end, the entry door closed, the exit door open and the entry floor hidden.
#include <memory>

#include "bridges/RideTunables.h"
#include "level/Bridge.h"
#include "racers/RideGate.h"

namespace snowbridge {

class Ride;

class Bridge_Elevator : public Bridge, public RideGate {
  public:
    ElevatorTunables tunables;
    engine::Ref<engine::GameObject> transBox;
    engine::Ref<engine::GameObject> transEnd;
    // The entry door rests away from its local origin and slides there to close.
    engine::Ref<engine::GameObject> Door1;
    // The exit door closes the way out until it slides 2 units down.
    engine::Ref<engine::GameObject> Door2;
    engine::Ref<engine::GameObject> objFloor;

    // Called by the racer that enters the volume; whoever it is rides.
    void OnStart(CharacterBase& character);
    void CloseDoor_1();
    void OpenDoor_2();

    void SetupColor(engine::MaterialPtr mat, int id) override;

    const char* gateTag() const override { return "Elevator"; }
    void OnRacerEnter(CharacterBase& racer) override { OnStart(racer); }

  protected:
    void OnEnable() override;
    // The lane check, on the first frame, when the course builder has set idCharacter.
    void Start() override;

  private:
    void Travel(const std::shared_ptr<Ride>& ride);
    void Arrive(const std::shared_ptr<Ride>& ride);
    void Release(CharacterBase& character);
};

}  // namespace snowbridge
