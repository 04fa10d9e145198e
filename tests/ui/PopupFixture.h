/*
 * Builds the popup system out of in-memory templates, so a test needs no asset files. SetUp puts
 * the settings object in the scene and registers a template for the manager; the manager itself
 * comes to life at the first PopupManager::Instance(). Make then asks that manager for a popup by
 * type, and the manager finds the matching template among its prefabs. The clip lengths given to
 * PopupClips set how long each kind takes to show and hide, which the timing tests count on.
 */
#pragma once
// A small popup manager for tests: a canvas, the container with its overlay, and three kinds of popup
// (one without animator, two with show and hide clips of different lengths), registered in the resource
// folder under the manager's name for the life of the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Clock.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GlobalSetting.h"
#include "support/EngineFixture.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/SingletonPopup.h"

namespace snowbridge::testing {

using PopupSystem::BasePopup;
using PopupSystem::PopupManager;

// The using-declaration makes Show public here, so a test can call it directly when it needs the
// callbacks.
class TestPopup : public BasePopup {
  public:
    using BasePopup::Show;
    // Passes empty callbacks for both the end of the show and the end of the hide.
    void Open(bool withOverlay = true) { Show({}, withOverlay, {}); }
};
class PlainPopup : public TestPopup {};
class FadePopup : public TestPopup {};   // Show 0.2 s, hide 0.1 s.
class SlidePopup : public TestPopup {};  // Show 0.3 s, hide 0.25 s.
class LonePopup : public PopupSystem::SingletonPopup<LonePopup> {
  public:
    using BasePopup::Show;
};

// The state names "Show" and "Hide" must match the clip names PopupTemplate writes into the popup.
inline engine::AnimatorControllerPtr PopupClips(float show, float hide) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle", {"Idle", 0.f, false, {}});
    c->AddState("Show", {"Show", show, false, {}});
    c->AddState("Hide", {"Hide", hide, false, {}});
    return c;
}

// A null controller gives a popup with no Animator and with its clip names left at their defaults.
// The lambda holds a shared pointer, so the popups made from one template share one controller.
template <class T>
PopupSystem::PopupPrefab PopupTemplate(const std::string& name, engine::AnimatorControllerPtr clips) {
    return PopupSystem::PopupPrefab::Of<T>(engine::Template::Make(name, [clips](engine::GameObject& root) {
        if (clips) {
            auto& a = root.AddComponent<engine::Animator>(clips);
            // Lets the clips run on while the time scale is 0, which several tests set.
            a.unscaledTime = true;
        }
        auto& p = root.AddComponent<T>();
        if (clips) {
            p.showAnimationClip = "Show";
            p.hideAnimationClip = "Hide";
        }
    }));
}

class PopupTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        // flag() reads isShowPopup from this object.
        scene().CreateGameObject("Settings").AddComponent<GlobalSetting>();
        auto prefabs =
            std::vector<PopupSystem::PopupPrefab>{PopupTemplate<PlainPopup>("Plain", nullptr),
                                                  PopupTemplate<FadePopup>("Fade", PopupClips(0.2f, 0.1f)),
                                                  PopupTemplate<SlidePopup>("Slide", PopupClips(0.3f, 0.25f)),
                                                  PopupTemplate<LonePopup>("Lone", nullptr)};
        engine::Resources::Register(
            PopupManager::kResourceName,
            engine::Template::Make("PopupManager", [prefabs](engine::GameObject& root) {
                auto& canvas = root.AddComponent<engine::Canvas>();
                canvas.sortingOrder = 200;
                engine::GameObject& container = root.scene().CreateGameObject("Popups");
                container.transform().SetParent(root.transform());
                engine::GameObject& overlay = root.scene().CreateGameObject("Overlay");
                // Popups and overlay are siblings under the container, so their sibling indices
                // can be compared to tell what is drawn over what.
                overlay.transform().SetParent(container.transform());
                auto& image = overlay.AddComponent<engine::Image>();
                auto& m = root.AddComponent<PopupManager>();
                m.canvas = canvas;
                m.parent = container;
                m.transparent = image;
                m.prefabs = prefabs;
            }));
    }
    void TearDown() override { engine::Resources::Unregister(PopupManager::kResourceName); }

    PopupManager& manager() { return *PopupManager::Instance(); }
    template <class T>
    T& Make() {
        // Dereferences at once, so it suits kinds that have a template; tests that expect null
        // call CreateNewInstance themselves.
        return *PopupManager::CreateNewInstance<T>();
    }
    engine::GameObject& overlay() { return *manager().mTransparentTrans.get(); }
    int Position(const engine::Component& c) { return c.transform().GetSiblingIndex(); }
    // Lists the stack from bottom to top as plain pointers, ready to compare with a literal list.
    std::vector<BasePopup*> Stack() {
        std::vector<BasePopup*> out;
        for (const auto& p : manager().popupStacks) out.push_back(p.get());
        return out;
    }
    // Real time passes while game time stands still, as under a full-screen advertisement.
    void RunReal(float seconds) { engine.RunFor(seconds); }
    bool flag() const { return GlobalSetting::Instance()->isShowPopup; }
};

}  // namespace snowbridge::testing
