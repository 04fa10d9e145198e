#pragma once
// The rail car: the racer jumps into a car that runs along a rail and drops away at the end.
//
// A ride: a 1 s jump into the seat, rail run 1 at 10 units a second (easing in), rail run 2 at 20;
// 2.25 s into run 2 the car's body is swapped for a loose copy that falls away. At the end of run 2
// the racer is put back under its old parent, upright and at rest, and the car is destroyed, so a car
// bridge serves one ride. Control comes back at once; the racer is hittable and moves on its own
// again 1.25 s later.
#include <memory>
#include <vector>

#include "bridges/RideTunables.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "level/Bridge.h"
#include "racers/RideGate.h"

namespace snowbridge {

class Ride;

class Bridge_Ray : public Bridge, public RideGate {
  public:
    RailCarTunables tunables;
    // Rail points: 1 to 3 the first run, 4 to the last the second run (0 is not used).
    std::vector<engine::Ref<engine::GameObject>> listPosRay;
    engine::Ref<engine::GameObject> transCar;
    // The seat; moves with the car.
    engine::Ref<engine::GameObject> transPlayer;
    engine::Ref<engine::MeshRenderer> mesh;
    // The loose car that falls away.
    engine::TemplatePtr objCar;

    // Called by the racer that enters the volume; whoever it is rides. Once the car is gone the
    // bridge has nothing left to carry anyone in and the call does nothing.
    void OnTriggerCharacter(CharacterBase& character);
    // The racer's position, the midpoint to the seat 2 units higher, the seat.
    std::vector<engine::Vec3> GetPathPlayer(const CharacterBase& character) const;
    // The car's position, then points 1 to 3.
    std::vector<engine::Vec3> GetPath_1() const;
    // The car's position, then points 4 to the last.
    std::vector<engine::Vec3> GetPath_2() const;
    // Hides the car's body and drops a loose copy in its place, gone 3 s later.
    void CloneDropCar();
    // The end of a completed run: the racer is thrown clear and regains everything 1.25 s later.
    void EndMove(engine::Transform* parent, CharacterBase& character);
    // Whenever the last run is discarded (right after a completed run too): the racer at rest.
    void EndMove_Kill(engine::Transform* parent, CharacterBase& character);

    void SetupColor(engine::MaterialPtr mat, int id) override;

    const char* gateTag() const override { return "Ray"; }
    void OnRacerEnter(CharacterBase& racer) override { OnTriggerCharacter(racer); }

  protected:
    void OnEnable() override {}

  private:
    std::vector<engine::Vec3> FromCar(std::vector<engine::Vec3> route) const;
    void Board(const std::shared_ptr<Ride>& ride);
    void RunDown(const std::shared_ptr<Ride>& ride);
};

}  // namespace snowbridge
