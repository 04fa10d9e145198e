#pragma once
// The ice slide: carries a racer over a first route of points, then lets it slide down a second one.
//
// A ride: up route A at 10 units a second, then the slide at 20 in the ice animation, which switches
// to its second clip 0.97 s into the slide; then control goes back to the racer. The bridge itself
// keeps nothing of the ride.
#include <memory>
#include <vector>

#include "bridges/RideTunables.h"
#include "engine/core/Math.h"
#include "level/Bridge.h"
#include "racers/RideGate.h"

namespace snowbridge {

class Ride;

class Bridge_IceLand : public Bridge, public RideGate {
  public:
    IceSlideTunables tunables;
    // Route points: 0 to 3 the first route, 4 to the last the slide.
    std::vector<engine::Ref<engine::GameObject>> listPosRay;

    // Called by the racer that enters the volume; whoever it is rides.
    void OnTriggerCharacter(CharacterBase& character);
    // The racer's x and z at the height of point 0, then points 0 to 3.
    std::vector<engine::Vec3> GetPath_1(const CharacterBase& character) const;
    // The racer's position, then points 4 to the last.
    std::vector<engine::Vec3> GetPath_2(const CharacterBase& character) const;
    // Gives control back.
    void EndMove(CharacterBase& character);

    // One coloured variant per racer: only the owner's shows.
    void SetupColor(engine::MaterialPtr mat, int id) override;

    const char* gateTag() const override { return "IceBridge"; }
    void OnRacerEnter(CharacterBase& racer) override { OnTriggerCharacter(racer); }

  protected:
    // Rides check no lane.
    void OnEnable() override {}

  private:
    void Slide(const std::shared_ptr<Ride>& ride);
};

}  // namespace snowbridge
