/*
 * Builds the stage that presents a skin: podium, starting model, optional effect, camera and touch
 * volume, hung under one root whose Cinemacine is given references to the parts it works with.
 * Only the stage below the root is switched off at the end, so the components on the root are not
 * disabled with it. Order matters in the second half: the layer sweep has to come after the
 * visible parts and before the touch volume.
 */
#include "content/Showcase.h"

#include "content/Builders.h"
#include "content/ContentLayers.h"
#include "content/Meshes.h"
#include "content/ShowcaseLayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "input/Element.h"
#include "input/HandleInput.h"
#include "view/SkinModelElement.h"

namespace snowbridge::content {

Showcase BuildShowcase(engine::Scene& scene, const GameContent& content) {
    using engine::Vec3;
    engine::GameObject& root = scene.CreateGameObject("Showcase");
    root.transform().setPosition(kShowcasePosition);
    auto& show = root.AddComponent<Cinemacine>();

    engine::GameObject& stage = Child(root, "Stage");
    engine::GameObject& podium = Child(stage, "Podium", {0.f, -0.15f, 0.f});
    Show(podium, meshes::Block({1.5f, 0.3f, 1.5f}, {0.93f, 0.96f, 1.f, 1.f}), content.palette.white);
    engine::GameObject& rim = Child(stage, "Rim", {0.f, -0.32f, 0.f});
    Show(rim, meshes::Block({1.8f, 0.1f, 1.8f}, {0.35f, 0.6f, 0.92f, 1.f}), content.palette.white);

    // The holder keeps no turn of its own: a new model takes the old one's world turn as its local one.
    engine::GameObject& holder = Child(stage, "Model");
    // Without a registry, a skin 0 or a model for it, the holder stays empty and show.anim is left
    // unset.
    if (content.skins)
        if (const SkinInfo* first = content.skins->Find(PlayerSkin::Skin_0); first && first->model) {
            engine::GameObject& model = engine::Instantiate(*first->model, &holder.transform());
            // Facing the camera, turned a little to show its side.
            model.transform().setLocalEulerAngles({0.f, 200.f, 0.f});
            show.anim = model.GetComponentInChildren<engine::Animator>(true);
        }
    if (content.fxFirework) {
        engine::GameObject& fx = engine::Instantiate(*content.fxFirework, &stage.transform());
        fx.transform().setLocalPosition({0.f, 1.6f, 0.f});
        // Switched off on its own, so that activating the stage later does not show the effect
        // along with it.
        fx.SetActive(false);
        show.objFx = fx;
    }

    engine::GameObject& eye = Child(stage, "ShowcaseCamera", {0.f, 1.6f, -5.6f});
    // LookAt takes a world point, hence the added stage position: the aim is (0, -499.25, 0), a
    // little above the stage's floor.
    eye.transform().LookAt(kShowcasePosition + Vec3{0.f, 0.75f, 0.f});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 38.f;
    camera.depth = 1.f;
    camera.cullingMask = engine::Layers::Bit(kLayerShowcase);
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = kShowcaseSky;
    camera.rect = kShowcaseBand;

    show.objLayout = stage;
    stage.SetActive(false);
    // Must run before SkinTouch is created: a later sweep would overwrite its kLayerElement and
    // taps would no longer find it.
    ShowcaseLayer::Apply(root, kLayerShowcase);

    // The model takes taps: a volume round it that only the touch handler's rays see, through the
    // showcase's own camera.
    engine::GameObject& touch = Child(stage, "SkinTouch", {0.f, 0.8f, 0.f});
    touch.setLayer(kLayerElement);
    touch.setTag(Element::kTag);
    touch.AddComponent<engine::BoxCollider>(Vec3{0.f}, Vec3{1.4f, 1.8f, 1.4f}).isTrigger = true;
    touch.AddComponent<SkinModelElement>();
    root.AddComponent<HandleInput>().eventCamera = camera;
    return Showcase{engine::Ref<Cinemacine>(show), engine::Ref<engine::Camera>(camera)};
}

}  // namespace snowbridge::content
