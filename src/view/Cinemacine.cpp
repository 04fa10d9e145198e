/*
 * Swaps the character model on a small stage. SetSkin shows the stage, looks the id up in the data
 * manager's skin list, builds the new model beside the old one, copies the placement and removes
 * the old one. `anim` carries the state between calls: it marks the model to replace next time.
 */
#include "view/Cinemacine.h"

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "progress/DataManager.h"

namespace snowbridge {

namespace {
// A model shown on the stage belongs to it, also in the layers its camera draws.
void SetLayerRecursively(engine::GameObject& root, int layer) {
    root.setLayer(layer);
    for (engine::Transform* child : root.transform().children())
        SetLayerRecursively(child->gameObject(), layer);
}

const SkinInfo* FindSkin(int skinId) {
    const DataManager* data = DataManager::Instance();
    if (!data) return nullptr;
    for (const SkinInfo& info : data->Register().listSkin)
        if (static_cast<int>(info.id) == skinId) return &info;
    return nullptr;
}
}  // namespace

void Cinemacine::SetSkin(int skinId, bool isShowFx) {
    if (engine::GameObject* layout = objLayout.get()) layout->SetActive(true);
    const SkinInfo* skin = FindSkin(skinId);
    // A missing registry, an unknown id or a skin without a model ends here, with the stage
    // already shown.
    if (!skin || !skin->model) return;

    engine::Animator* oldModel = anim.get();
    engine::Transform* holder = nullptr;
    if (oldModel)
        holder = oldModel->transform().parent();
    else if (engine::GameObject* layout = objLayout.get())
        holder = &layout->transform();
    engine::GameObject& model = engine::Instantiate(*skin->model, holder);
    if (holder) SetLayerRecursively(model, holder->gameObject().layer());
    engine::Transform& t = model.transform();
    t.setLocalScale(engine::Vec3(1.f));
    if (oldModel) {
        t.setLocalEulerAngles(oldModel->transform().eulerAngles());
        t.setLocalPosition(oldModel->transform().localPosition());
        // Only now, after its parent and placement have been read, may the old model go.
        engine::DestroyImmediate(oldModel->gameObject());
    } else {
        t.setLocalRotation(engine::math::Identity());
        t.setLocalPosition(engine::Vec3(0.f));
    }

    // From here on the next SetSkin takes this model as the old one.
    anim = model.GetComponentInChildren<engine::Animator>(true);
    if (engine::Animator* a = anim.get()) a->SetInteger("stage", kShowStage);
    if (engine::GameObject* fx = objFx.get()) fx->SetActive(isShowFx);
}

void Cinemacine::OnHide() {
    if (engine::GameObject* layout = objLayout.get()) layout->SetActive(false);
}

}  // namespace snowbridge
