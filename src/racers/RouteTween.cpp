/*
 * Builds path tweens with shared settings; the steady form reuses the plain one and changes how
 * its number is read.
 */
#include "racers/RouteTween.h"

namespace snowbridge {

engine::Tween RouteTween(engine::Transform& who, std::vector<engine::Vec3> route, float durationOrSpeed,
                         engine::PathType type) {
    return engine::Tweens::DOPath(who, std::move(route), durationOrSpeed, type, engine::PathMode::Full3D,
                                  kRouteResolution);
}

engine::Tween SteadyRouteTween(engine::Transform& who, std::vector<engine::Vec3> route, float speed,
                               engine::PathType type) {
    // The speed travels in the duration's place until SetSpeedBased reinterprets it; linear easing
    // keeps the pace even.
    return RouteTween(who, std::move(route), speed, type).SetSpeedBased().SetEase(engine::Ease::Linear);
}

}  // namespace snowbridge
