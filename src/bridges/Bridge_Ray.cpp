/*
 * Takes a racer over on a car in three tweens: a hop to the seat, a first run and a last run, with
 * Board and RunDown each started by the completion of the tween before. During the last run a
 * timer swaps the visible car for a loose copy that falls away. The run's complete and kill
 * callbacks lead to EndMove and EndMove_Kill, which detach the racer and destroy the car. A later
 * trigger then finds no car and does nothing.
 */
#include "bridges/Bridge_Ray.h"

#include "bridges/Ride.h"
#include "bridges/RideColors.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Timer.h"
#include "racers/RouteTween.h"

namespace snowbridge {

namespace {

void KeepUpright(const std::shared_ptr<Ride>& ride) {
    // The car turns to face its route; resetting the racer's rotation on each update keeps it from
    // turning along.
    if (CharacterBase* c = ride->racer()) c->transform().setRotation(engine::math::Identity());
}
}  // namespace

void Bridge_Ray::SetupColor(engine::MaterialPtr /*mat*/, int id) {
    ShowOnlyVariant(meshColor, id);
}

std::vector<engine::Vec3> Bridge_Ray::GetPathPlayer(const CharacterBase& character) const {
    const engine::Vec3 from = character.transform().position();
    engine::GameObject* seatObject = transPlayer.get();
    const engine::Vec3 seat = seatObject ? seatObject->transform().position() : from;
    // The hop bends through the midpoint raised by 2: from (0, 0, 0) to a seat at (0, 1, 4) it
    // passes (0, 2.5, 2).
    return {from, (from + seat) * 0.5f + engine::Vec3(0.f, 2.f, 0.f), seat};
}

std::vector<engine::Vec3> Bridge_Ray::GetPath_1() const {
    // Point 0 belongs to neither run; the car's own position takes the place of a starting point.
    return FromCar(Ride::Positions(listPosRay, 1, 3));
}

std::vector<engine::Vec3> Bridge_Ray::GetPath_2() const {
    return FromCar(Ride::Positions(listPosRay, 4, listPosRay.size()));
}

std::vector<engine::Vec3> Bridge_Ray::FromCar(std::vector<engine::Vec3> route) const {
    // Starting from where the car stands keeps it from jumping to the first point. Without a car
    // the points are returned alone.
    if (engine::GameObject* car = transCar.get()) route.insert(route.begin(), car->transform().position());
    return route;
}

void Bridge_Ray::OnTriggerCharacter(CharacterBase& character) {
    // Checked before BeginRide, so that a racer is not taken over when there is nothing to ride.
    if (!transCar || !transPlayer) return;
    character.BeginRide(stepNext);
    auto ride = std::make_shared<Ride>(character);
    character.HoldStage();
    character.SetRideAnimation(9);
    character.SetHittable(false);

    engine::Ref<Bridge_Ray> self(this);
    RouteTween(character.transform(), GetPathPlayer(character), tunables.jumpSeconds)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([ride] {
            if (CharacterBase* c = ride->racer()) c->MarkStageShown();
        })
        .OnComplete([self, ride] {
            if (Bridge_Ray* b = self.get()) b->Board(ride);
        });
}

void Bridge_Ray::Board(const std::shared_ptr<Ride>& ride) {
    CharacterBase* c = ride->racer();
    if (!c || !transCar || !transPlayer) return;
    engine::GameObject* snow = c->objSnow.get();
    // A snowball scaled above the limit has its model moved up and forward by a quarter unit. The
    // timer in RunDown puts the model back at its local origin.
    if (engine::GameObject* model = c->snowModel.get(); snow && model)
        if (snow->transform().localScale().x > tunables.bigSnowball)
            model->transform().Translate({0.f, 0.25f, 0.25f}, engine::Space::World);
    // From here the seat carries the racer, and only the car needs a tween.
    c->transform().SetParent(transPlayer->transform(), true);

    engine::Ref<Bridge_Ray> self(this);
    // The number passed is a speed here, because of SetSpeedBased, while the hop's was a duration.
    RouteTween(transCar->transform(), GetPath_1(), tunables.run1Speed)
        .SetSpeedBased()
        .SetEase(engine::Ease::InQuad)
        .SetLookAt(0.f)
        .OnUpdate([ride] { KeepUpright(ride); })
        .OnComplete([self, ride] {
            if (Bridge_Ray* b = self.get()) b->RunDown(ride);
        });
}

void Bridge_Ray::RunDown(const std::shared_ptr<Ride>& ride) {
    if (!ride->racer() || !transCar) return;
    engine::Ref<Bridge_Ray> self(this);
    // One handler serves both callbacks, and the flag tells which of them ran. It does nothing
    // when the bridge or the racer is gone.
    auto finish = [self, ride](bool completed) {
        Bridge_Ray* b = self.get();
        CharacterBase* c = ride->racer();
        if (!b || !c) return;
        if (completed)
            b->EndMove(ride->parent(), *c);
        else
            b->EndMove_Kill(ride->parent(), *c);
    };
    RouteTween(transCar->transform(), GetPath_2(), tunables.run2Speed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetLookAt(0.f)
        .OnUpdate([ride] { KeepUpright(ride); })
        .OnComplete([finish] { finish(true); })
        .OnKill([finish] { finish(false); });
    // The delay counts from the start of the last run, not from its end, so the racer and the
    // bridge are looked up again when it fires.
    engine::Timer::Schedule(*this, tunables.dropDelay, [self, ride] {
        if (CharacterBase* c = ride->racer()) {
            if (engine::GameObject* model = c->snowModel.get())
                model->transform().setLocalPosition(engine::Vec3(0.f));
            c->SetRideAnimation(8);
        }
        if (Bridge_Ray* b = self.get()) b->CloneDropCar();
    });
}

void Bridge_Ray::CloneDropCar() {
    // Only the mesh is hidden: the car itself goes on along the route and carries the racer while
    // the copy falls.
    if (engine::MeshRenderer* body = mesh.get()) body->setEnabled(false);
    engine::GameObject* car = transCar.get();
    // After a short last run the car has already been destroyed at the end of the ride.
    if (!car || !objCar) return;
    const engine::Transform& at = car->transform();
    engine::GameObject& loose = engine::Instantiate(*objCar, at.position(), at.rotation());
    // Instantiate was given only position and rotation, so the scale is copied separately.
    loose.transform().setLocalScale(at.localScale());
    loose.AddComponent<engine::Rigidbody>();
    // Held as a Ref because the copy may be gone before the timer comes to remove it.
    engine::Ref<engine::GameObject> dropped(loose);
    engine::Timer::Schedule(*this, tunables.looseCarSeconds, [dropped] {
        if (engine::GameObject* g = dropped.get()) engine::Destroy(*g);
    });
}

void Bridge_Ray::EndMove(engine::Transform* parent, CharacterBase& character) {
    engine::Rigidbody* body = character.Body();
    // The body leaves kinematic mode first, so that physics can act on the drop velocity.
    if (body) body->isKinematic = false;
    if (body) body->velocity = tunables.dropVelocity;
    engine::Ref<CharacterBase> racer(character);
    // The turn eases the racer upright, and the kill callback sets the exact rotation even if the
    // tween is cut short.
    engine::Tweens::DORotate(character.transform(), engine::Vec3(0.f), tunables.landingTurnSeconds)
        .OnKill([racer] {
            if (CharacterBase* c = racer.get()) c->transform().setRotation(engine::math::Identity());
        });
    // Detached before the car is destroyed, so that the racer does not go with it.
    character.transform().SetParent(parent, true);
    if (engine::GameObject* car = transCar.get()) engine::Destroy(*car);
    character.SetAnim(CharacterStage::Idle);
    // Control and hits come back only after the recovery time, so the racer drops and settles
    // without steering.
    engine::Timer::Schedule(*this, tunables.recoverSeconds, [racer] {
        if (CharacterBase* c = racer.get()) {
            c->SetHittable(true);
            c->GiveBackControl();
            c->ResetMove();
        }
    });
}

void Bridge_Ray::EndMove_Kill(engine::Transform* parent, CharacterBase& character) {
    if (engine::Rigidbody* body = character.Body()) {
        body->isKinematic = false;
        // Unlike EndMove, this gives no drop velocity and no recovery wait: the racer stops, is
        // set upright at once and gets control back in the same call.
        body->velocity = engine::Vec3(0.f);
    }
    character.transform().SetParent(parent, true);
    character.transform().setRotation(engine::math::Identity());
    if (engine::GameObject* car = transCar.get()) engine::Destroy(*car);
    character.GiveBackControl();
}

}  // namespace snowbridge
