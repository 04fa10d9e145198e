#include "bridges/Ride.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

namespace snowbridge {

Ride::Ride(CharacterBase& racer) : character_(racer) {
    if (engine::Transform* p = racer.transform().parent()) parent_ = &p->gameObject();
}

engine::Transform* Ride::parent() const {
    engine::GameObject* p = parent_.get();
    return p ? &p->transform() : nullptr;
}

void Ride::TakeOver(CharacterBase& racer) {
    racer.StopAllCoroutines();
    engine::Tweens::Kill(racer.transform(), false);
    racer._isBounce = false;
    if (engine::GameObject* roll = racer.objSnowRotate.get()) engine::Tweens::Kill(roll->transform(), false);
}

void Ride::SetAnimStage(CharacterBase& racer, int value) {
    if (engine::Animator* a = racer.anim.get()) a->SetInteger("stage", value);
}

engine::Rigidbody* Ride::Body(CharacterBase& racer) {
    if (engine::Rigidbody* b = racer.rigid.get()) return b;
    return racer.GetComponent<engine::Rigidbody>();
}

void Ride::SetKinematic(CharacterBase& racer, bool kinematic) {
    if (engine::Rigidbody* b = Body(racer)) b->isKinematic = kinematic;
}

std::vector<engine::Vec3> Ride::Positions(const std::vector<engine::Ref<engine::GameObject>>& points,
                                          std::size_t from, std::size_t to) {
    std::vector<engine::Vec3> out;
    for (std::size_t i = from; i <= to && i < points.size(); ++i)
        if (engine::GameObject* p = points[i].get()) out.push_back(p->transform().position());
    return out;
}

}  // namespace snowbridge
