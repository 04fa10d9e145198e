/*
 * Runs the same looks in an engine with a view and in one without, and checks that they change
 * their object only when there is a view. Each case pairs a function that adds the component with
 * one that tells whether anything moved after 60 frames. Two more components are simply asked
 * through viewOnly().
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineFixture.h"
#include "view/BoosterFx.h"
#include "view/BurstEffect.h"
#include "view/ModelPoser.h"
#include "view/SnowBitHop.h"
#include "view/TextShadow.h"

namespace snowbridge {
namespace {

using engine::GameObject;
using engine::Vec3;

// What each of the game's looks does to an object when a view draws it; headless it must do nothing.
TEST(HeadlessViewTest, TheGamesLooksStayStillWhenNothingDraws) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        std::function<bool(GameObject&)> moved;  // After a second of frames.
    };
    // Needs an object with at least one child, which the BurstEffect case makes for itself.
    auto child = [](GameObject& g) -> engine::Transform& { return *g.transform().children().front(); };
    const Case cases[] = {
        {"SnowBitHop", [](GameObject& g) { g.AddComponent<SnowBitHop>(); },
         [](GameObject& g) { return g.transform().position() != Vec3(0.f); }},
        {"BoosterFx", [](GameObject& g) { g.AddComponent<BoosterFx>().spin = 90.f; },
         [](GameObject& g) { return g.transform().localEulerAngles() != Vec3(0.f); }},
        {"BurstEffect",
         [](GameObject& g) {
             // The cases are built before any engine exists, so the scene is looked up when the
             // function runs.
             GameObject& bit = engine::Engine::Current().scenes().activeScene().CreateGameObject("Bit", &g.transform());
             bit.transform().setLocalPosition({0.5f, 0.f, 0.f});
             g.AddComponent<BurstEffect>();
         },
         [child](GameObject& g) { return child(g).localPosition() != Vec3(0.5f, 0.f, 0.f); }},
        {"TrailRenderer", [](GameObject& g) { g.AddComponent<engine::TrailRenderer>(); },
         [](GameObject& g) { return !g.GetComponent<engine::TrailRenderer>()->points().empty(); }},
    };
    for (const bool view : {true, false}) {
        for (const Case& c : cases) {
            engine::EngineConfig config = engine::testing::QuietConfig();
            config.view = view;
            // A new engine for each case and mode, gone at the end of the round, so nothing
            // carries over.
            engine::Engine engine(std::move(config));
            GameObject& g = engine.scenes().activeScene().CreateGameObject(c.name);
            c.add(g);
            engine.RunFrames(60);
            // The run with a view also proves that the check can detect movement, without which
            // the headless result would mean little.
            EXPECT_EQ(c.moved(g), view) << c.name << (view ? " with a view" : " headless");
        }
    }
    // The rest read the scene every frame only to be drawn.
    EXPECT_TRUE(ModelPoser{}.viewOnly());
    EXPECT_TRUE(TextShadow{}.viewOnly());
}

}  // namespace
}  // namespace snowbridge
