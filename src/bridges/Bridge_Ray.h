#pragma once
// The rail car: the racer jumps into a car that runs along a rail and drops away at the end.
#include <vector>

#include "engine/core/Template.h"
#include "level/Bridge.h"

namespace snowbridge {

class Bridge_Ray : public Bridge {
public:
    // Rail points: 1 to 3 the first run, 4 to the last the second run (0 is not used).
    std::vector<engine::Ref<engine::GameObject>> listPosRay;
    engine::Ref<engine::GameObject> transCar;
    engine::Ref<engine::GameObject> transPlayer;
    engine::Ref<engine::MeshRenderer> mesh;
    engine::TemplatePtr objCar;

    void SetupColor(engine::MaterialPtr mat, int id) override;

protected:
    void OnEnable() override {}
};

}  // namespace snowbridge
