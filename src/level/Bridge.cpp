/*
 * Gives a bridge its racer's material and, one second after each enable, puts the land of computer
 * racers' lanes on the "Default" layer. LaneCheck reads idCharacter only when the timer fires.
 */
#include "level/Bridge.h"

#include "engine/core/Layers.h"
#include "engine/util/Timer.h"

namespace snowbridge {

void Bridge::OnEnable() {
    // The callback holds a Ref and tests it on firing, since the bridge may be gone by then.
    engine::Timer::Schedule(*this, 1.f, [self = engine::Ref<Bridge>(this)] {
        if (Bridge* b = self.get()) b->LaneCheck();
    });
}

void Bridge::LaneCheck() {
    if (idCharacter <= 0) return;
    engine::GameObject* land = objLand.get();
    if (!land) return;
    const int defaultLayer = engine::Layers::NameToLayer("Default");
    land->setLayer(defaultLayer);
    if (land->transform().childCount() > 0) land->transform().GetChild(0).gameObject().setLayer(defaultLayer);
}

void Bridge::SetupColor(engine::MaterialPtr mat, int /*id*/) {
    for (auto& r : meshColor)
        if (engine::MeshRenderer* m = r.get()) m->material = mat;
}

}  // namespace snowbridge
