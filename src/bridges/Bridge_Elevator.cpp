/*
 * Carries a racer across in a chain of tweens, each starting the next stage when it completes:
 * OnStart walks the racer in, Travel moves the cabin with the racer attached, Arrive walks it out
 * and Release gives control back. A shared Ride passes along the chain and supplies the racer and
 * its former parent. The callbacks look up the bridge and the racer again, and the chain ends
 * quietly if one is gone.
 */
#include "bridges/Bridge_Elevator.h"

#include "bridges/Ride.h"
#include "bridges/RideColors.h"
#include "engine/core/Layers.h"
#include "engine/tween/Tweens.h"

namespace snowbridge {

void Bridge_Elevator::OnEnable() {
    // The entry door stays hidden, leaving the way in open, until CloseDoor_1 shows it.
    if (engine::GameObject* d = Door1.get()) d->SetActive(false);
}

void Bridge_Elevator::Start() {
    // Lane 0 keeps the floor's own layer; lanes 1 and up get the default one.
    if (idCharacter <= 0) return;
    if (engine::GameObject* floor = objFloor.get()) floor->setLayer(engine::Layers::NameToLayer("Default"));
}

void Bridge_Elevator::SetupColor(engine::MaterialPtr /*mat*/, int id) {
    // The colour comes from picking the variant for `id`, so the material is not needed.
    ShowOnlyVariant(meshColor, id);
}

void Bridge_Elevator::CloseDoor_1() {
    engine::GameObject* d = Door1.get();
    if (!d) return;
    d->SetActive(true);
    engine::Tweens::DOLocalMove(d->transform(), engine::Vec3(0.f), tunables.doorSeconds)
        .SetEase(engine::Ease::InQuad);
}

void Bridge_Elevator::OpenDoor_2() {
    if (engine::GameObject* d = Door2.get())
        engine::Tweens::DOLocalMove(d->transform(), {0.f, -tunables.doorDrop, 0.f}, tunables.doorSeconds)
            .SetEase(engine::Ease::InQuad);
}

void Bridge_Elevator::OnStart(CharacterBase& character) {
    auto ride = std::make_shared<Ride>(character);
    character.BeginRide(stepNext);
    character.HoldStage();
    character.SetRideAnimation(0);

    const engine::Vec3 entry = transform().position();
    // The racer is first snapped to the bridge's own position, wherever it touched the volume,
    // then walks one unit along z: from 10 to 11, for instance.
    character.transform().setPosition(entry);
    engine::Ref<Bridge_Elevator> self(this);
    engine::Tweens::DOMove(character.transform(), entry + engine::Vec3(0.f, 0.f, 1.f), tunables.walkInSeconds)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([ride] {
            if (CharacterBase* c = ride->racer()) c->MarkStageShown();
        })
        .OnComplete([self, ride] {
            if (Bridge_Elevator* b = self.get()) b->Travel(ride);
        });
}

void Bridge_Elevator::Travel(const std::shared_ptr<Ride>& ride) {
    CharacterBase* c = ride->racer();
    engine::GameObject* cabin = transBox.get();
    engine::GameObject* end = transEnd.get();
    if (!c || !cabin || !end) return;
    // Attached before the cabin starts, so that moving the cabin alone carries the racer.
    c->transform().SetParent(cabin->transform(), true);
    CloseDoor_1();
    c->SetHittable(false);
    engine::Ref<Bridge_Elevator> self(this);
    engine::Tweens::DOMove(cabin->transform(), end->transform().position(), tunables.travelSeconds)
        .OnComplete([self, ride] {
            if (Bridge_Elevator* b = self.get()) b->Arrive(ride);
        });
}

void Bridge_Elevator::Arrive(const std::shared_ptr<Ride>& ride) {
    CharacterBase* c = ride->racer();
    if (!c) return;
    // Detached before the walk out, so that the racer moves apart from the cabin, which stays
    // behind.
    c->transform().SetParent(ride->parent(), true);
    OpenDoor_2();
    c->HoldStage();
    c->SetRideAnimation(3);
    engine::Ref<Bridge_Elevator> self(this);
    const engine::Vec3 out = c->transform().position() + engine::Vec3(0.f, 0.f, 2.5f);
    engine::Tweens::DOMove(c->transform(), out, tunables.walkOutSeconds).OnComplete([self, ride] {
        Bridge_Elevator* b = self.get();
        CharacterBase* r = ride->racer();
        if (b && r) b->Release(*r);
    });
}

void Bridge_Elevator::Release(CharacterBase& character) {
    // The floor goes only now, when the racer has finished walking out.
    if (engine::GameObject* floor = objFloor.get()) floor->SetActive(false);
    character.EndRide();
}

}  // namespace snowbridge
