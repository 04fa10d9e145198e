#pragma once
// The ice slide: carries a racer over a first route of points, then lets it slide down a second one.
#include <vector>

#include "level/Bridge.h"

namespace snowbridge {

class Bridge_IceLand : public Bridge {
public:
    // Route points: 0 to 3 the first route, 4 to the last the slide.
    std::vector<engine::Ref<engine::GameObject>> listPosRay;

    // One coloured variant per racer: only the owner's shows.
    void SetupColor(engine::MaterialPtr mat, int id) override;

protected:
    // Rides check no lane.
    void OnEnable() override {}
};

}  // namespace snowbridge
