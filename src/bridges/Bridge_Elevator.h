#pragma once
// The elevator: the racer walks into a cabin that travels to the far side.
#include "level/Bridge.h"

namespace snowbridge {

class Bridge_Elevator : public Bridge {
public:
    engine::Ref<engine::GameObject> transBox;
    engine::Ref<engine::GameObject> transEnd;
    // The entry door rests away from its local origin and slides there to close.
    engine::Ref<engine::GameObject> Door1;
    // The exit door closes the way out until it slides 2 units down.
    engine::Ref<engine::GameObject> Door2;
    engine::Ref<engine::GameObject> objFloor;

    void SetupColor(engine::MaterialPtr mat, int id) override;

protected:
    void OnEnable() override;
};

}  // namespace snowbridge
