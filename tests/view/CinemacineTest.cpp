/*
 * Drives a Cinemacine showcase through SetSkin and OnHide and checks what the scene holds
 * afterwards: which model stands under the holder, how it is placed, and whether the stage and the
 * effect are active. The fixture builds a skin register, the DataManager that offers it and a
 * stage with a first model, and the tests then reach the showcase through its static instance. An
 * id with a model swaps the model; an id without one brings up the stage and leaves the rest
 * alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "progress/DataManager.h"
#include "progress/SkinRegister.h"
#include "support/EngineFixture.h"
#include "view/Cinemacine.h"

namespace snowbridge::testing {
namespace {

using engine::Vec3;

// Tells the models apart after a skin change.
class ModelMark : public engine::Component {
  public:
    // No test model uses -1, so reading it back means the mark was not filled in.
    int skin = -1;
};

// Copies share the one controller and carry their skin number in a ModelMark. Skin and controller
// are captured by value, since the builder function outlives this call inside the template.
engine::TemplatePtr Model(int skin, engine::AnimatorControllerPtr controller) {
    return engine::Template::Make("Skin" + std::to_string(skin),
                                  [skin, controller](engine::GameObject& root) {
                                      root.AddComponent<engine::Animator>(controller);
                                      root.AddComponent<ModelMark>().skin = skin;
                                      // A template's own placement is overridden by the stage's.
                                      root.transform().setLocalPosition(Vec3(9.f));
                                      root.transform().setLocalScale(Vec3(3.f));
                                  });
}

// A showcase as a scene sets it up: a stage, a turned holder under it with a first model, an effect.
class CinemacineTest : public engine::testing::EngineTest {
  protected:
    // The register holds plain entries, a second entry under an id already listed, and one without
    // a model. Skin_5 is not listed, which lets the tests use it as an unknown id.
    CinemacineTest() {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddInteger("stage");
        auto skins = std::make_shared<SkinRegister>();
        skins->listSkin.push_back({PlayerSkin::Skin_1, "", Model(1, controller)});
        skins->listSkin.push_back({PlayerSkin::Skin_2, "", Model(2, controller)});
        skins->listSkin.push_back({PlayerSkin::Skin_2, "", Model(99, controller)});  // Shadowed by the first.
        skins->listSkin.push_back({PlayerSkin::Skin_3, "", nullptr});
        scene().CreateGameObject("Services").AddComponent<DataManager>().skinRegister = skins;

        layout = &scene().CreateGameObject("Layout");
        holder = &scene().CreateGameObject("Holder", &layout->transform());
        holder->transform().setLocalEulerAngles({0.f, 30.f, 0.f});
        engine::GameObject& first = scene().CreateGameObject("FirstModel", &holder->transform());
        // Position, turn and scale all differ from the defaults, so a test can tell which of them
        // the next model takes over: position and turn are, the scale of 2 is not.
        first.transform().setLocalPosition({1.f, 2.f, 3.f});
        first.transform().setLocalEulerAngles({0.f, 150.f, 0.f});
        first.transform().setLocalScale(Vec3(2.f));
        first.AddComponent<ModelMark>().skin = 0;
        fx = &scene().CreateGameObject("Fx");
        fx->SetActive(false);

        Cinemacine& show = scene().CreateGameObject("Cinemacine").AddComponent<Cinemacine>();
        show.anim = first.AddComponent<engine::Animator>(controller);
        show.objFx = *fx;
        show.objLayout = *layout;
        // The stage starts hidden, so finding it active later shows that SetSkin turned it on.
        layout->SetActive(false);
    }

    static Cinemacine& Show() { return *Cinemacine::Instance(); }
    // Goes through the showcase's own animator reference, which works while the stage is hidden
    // and gives the new model as soon as SetSkin has swapped it.
    static engine::GameObject& Current() { return Show().anim->gameObject(); }
    static int CurrentSkin() { return Current().GetComponent<ModelMark>()->skin; }

    engine::GameObject* layout = nullptr;
    engine::GameObject* holder = nullptr;
    engine::GameObject* fx = nullptr;
};

TEST_F(CinemacineTest, SetSkinPutsTheNewModelInTheOldOnesPlaceAndDestroysTheOldAtOnce) {
    // The reference turns false once its object is destroyed. No frame is stepped before it is
    // checked, so a destruction put off to the end of the frame would fail here.
    const engine::Ref<engine::GameObject> old = Current();
    const Vec3 oldWorldEuler = Current().transform().eulerAngles();  // 180 about y.

    Show().SetSkin(static_cast<int>(PlayerSkin::Skin_1), true);

    EXPECT_FALSE(old);
    EXPECT_EQ(CurrentSkin(), 1);
    engine::Transform& t = Current().transform();
    EXPECT_EQ(t.parent(), &holder->transform());
    EXPECT_EQ(holder->transform().childCount(), 1);
    EXPECT_NEAR(glm::distance(t.localPosition(), Vec3(1.f, 2.f, 3.f)), 0.f, 1e-5f);
    // Neither the old model's scale of 2 nor the template's 3 survives.
    EXPECT_NEAR(glm::distance(t.localScale(), Vec3(1.f)), 0.f, 1e-5f);
    // The old world rotation becomes the new local one, so the holder's turn is added on top.
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), engine::math::Euler(oldWorldEuler))), 1.f, 1e-5f);
    // The old model faced 30 + 150 = 180 degrees in the world; 180 as a local turn under the
    // holder's 30 makes 210.
    EXPECT_NEAR(t.eulerAngles().y, 210.f, 1e-3f);
    EXPECT_EQ(Show().anim->GetInteger("stage"), Cinemacine::kShowStage);
    EXPECT_TRUE(layout->activeSelf());
    EXPECT_TRUE(fx->activeSelf());
    // The stage's own camera sees the new model: it takes the holder's layer, down to its last part.
    holder->setLayer(11);
    Show().SetSkin(static_cast<int>(PlayerSkin::Skin_1), true);
    // Walks the model breadth first. The list grows while it is read, so the loop goes by index;
    // push_back may move the storage and would leave an iterator dangling.
    std::vector<const engine::GameObject*> parts{&Current()};
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (const engine::Transform* c : parts[i]->transform().children()) parts.push_back(&c->gameObject());
    for (const engine::GameObject* p : parts) EXPECT_EQ(p->layer(), 11) << p->name();

    Show().SetSkin(static_cast<int>(PlayerSkin::Skin_2), false);
    EXPECT_EQ(CurrentSkin(), 2);  // The first entry with the id.
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(holder->transform().childCount(), 1);
    // A few frames more give any postponed work the chance to run; the new model must outlast it.
    engine.RunFrames(2);
    EXPECT_EQ(CurrentSkin(), 2);
}

TEST_F(CinemacineTest, AnUnknownSkinShowsTheStageAndKeepsTheModelAndTheEffect) {
    struct Case {
        int skinId;
        bool fxBefore;
    };
    const Case cases[] = {
        {static_cast<int>(PlayerSkin::Skin_5), true},
        {static_cast<int>(PlayerSkin::Skin_5), false},
        {-4, false},
        {1000, true},
        {static_cast<int>(PlayerSkin::Skin_3), false},  // Listed, but without a model.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skinId);
        const engine::Ref<engine::Animator> before = Show().anim;
        layout->SetActive(false);
        fx->SetActive(c.fxBefore);
        // The flag passed is the opposite of the effect's present state, so an effect left alone
        // can be told from one set to the argument.
        Show().SetSkin(c.skinId, !c.fxBefore);
        EXPECT_TRUE(layout->activeSelf());
        EXPECT_EQ(fx->activeSelf(), c.fxBefore);
        EXPECT_EQ(Show().anim.get(), before.get());
        EXPECT_EQ(CurrentSkin(), 0);
    }
}

TEST_F(CinemacineTest, OnHideHidesTheStageAndKeepsTheModelForTheNextSkin) {
    Show().SetSkin(static_cast<int>(PlayerSkin::Skin_1), false);
    Show().OnHide();
    EXPECT_FALSE(layout->activeSelf());
    ASSERT_TRUE(Show().anim);
    EXPECT_EQ(CurrentSkin(), 1);
    // The layout is an ancestor of the model, so hiding it makes the model inactive in the
    // hierarchy without destroying it.
    EXPECT_FALSE(Current().activeInHierarchy());

    Show().SetSkin(static_cast<int>(PlayerSkin::Skin_2), true);
    EXPECT_TRUE(Current().activeInHierarchy());
    EXPECT_EQ(CurrentSkin(), 2);
    EXPECT_EQ(Show().anim->GetInteger("stage"), 1);
}

TEST_F(CinemacineTest, WithoutTheDataManagerNothingButTheStageChanges) {
    // The manager is gone before the calls below, so there is no register to look in: model 0
    // stays and the effect remains off although true is passed.
    engine::DestroyImmediate(DataManager::Instance()->gameObject());
    Show().OnHide();
    Show().SetSkin(static_cast<int>(PlayerSkin::Skin_1), true);
    EXPECT_TRUE(layout->activeSelf());
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(CurrentSkin(), 0);
}

}  // namespace
}  // namespace snowbridge::testing
