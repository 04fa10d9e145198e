/*
 * Moves a racer along two routes taken from one list of points. OnTriggerCharacter takes control
 * and starts the first route, its completion calls Slide for the second, and that one's completion
 * calls EndMove. The callbacks share a Ride to find the racer, and a stage does not start once the
 * racer or the bridge is gone.
 */
#include "bridges/Bridge_IceLand.h"

#include "bridges/Ride.h"
#include "bridges/RideColors.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Timer.h"
#include "racers/RouteTween.h"

namespace snowbridge {

void Bridge_IceLand::SetupColor(engine::MaterialPtr /*mat*/, int id) {
    ShowOnlyVariant(meshColor, id);
}

std::vector<engine::Vec3> Bridge_IceLand::GetPath_1(const CharacterBase& character) const {
    const engine::Vec3 at = character.transform().position();
    std::vector<engine::Vec3> route = Ride::Positions(listPosRay, 0, 3);
    // The first leg is level: a racer at (2, 5, 1) with point 0 at height 3 starts from (2, 3, 1).
    // Without points the racer's own height is used.
    const float height = route.empty() ? at.y : route.front().y;
    route.insert(route.begin(), engine::Vec3(at.x, height, at.z));
    return route;
}

std::vector<engine::Vec3> Bridge_IceLand::GetPath_2(const CharacterBase& character) const {
    std::vector<engine::Vec3> route = Ride::Positions(listPosRay, 4, listPosRay.size());
    route.insert(route.begin(), character.transform().position());
    return route;
}

void Bridge_IceLand::OnTriggerCharacter(CharacterBase& character) {
    character.BeginRide(stepNext);
    character.SetHittable(false);
    std::vector<engine::Vec3> route = GetPath_1(character);
    // The route has at least the racer's own entry, so front() is valid here. Snapping to it puts
    // the racer at the right height before the tween begins.
    character.transform().setPosition(route.front());

    auto ride = std::make_shared<Ride>(character);
    engine::Ref<Bridge_IceLand> self(this);
    SteadyRouteTween(character.transform(), std::move(route), tunables.climbSpeed)
        .OnUpdate([ride] {
            if (CharacterBase* c = ride->racer()) c->ShowStageAgain();
        })
        .OnComplete([self, ride] {
            if (Bridge_IceLand* b = self.get()) b->Slide(ride);
        });
}

void Bridge_IceLand::Slide(const std::shared_ptr<Ride>& ride) {
    CharacterBase* c = ride->racer();
    if (!c) return;
    c->SetAnim(CharacterStage::Ice_Move);
    c->SetRideAnimation(7);
    // The clip change is timed from the start of the slide, separately from the tween, and finds
    // the racer again when it fires.
    engine::Timer::Schedule(*this, tunables.secondClipDelay, [ride] {
        if (CharacterBase* r = ride->racer()) r->SetRideAnimation(8);
    });
    engine::Ref<Bridge_IceLand> self(this);
    // The second route is built only now because it begins where the first one left the racer.
    SteadyRouteTween(c->transform(), GetPath_2(*c), tunables.slideSpeed).OnComplete([self, ride] {
        Bridge_IceLand* b = self.get();
        CharacterBase* r = ride->racer();
        if (b && r) b->EndMove(*r);
    });
}

void Bridge_IceLand::EndMove(CharacterBase& character) {
    character.SetRideAnimation(0);
    character.EndRide();
}

}  // namespace snowbridge
