// Names standing in the world: where they land on the screen, how big, and which texts count.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/WorldLabels.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kW = 400, kH = 800;

class WorldLabelsTest : public engine::testing::EngineTest {
protected:
    WorldLabelsTest() {
        engine::GameObject& cam = scene().CreateGameObject("Cam");
        cam.setTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();
    }
    engine::Text& Label(Vec3 at, const std::string& text) {
        engine::GameObject& g = scene().CreateGameObject("Name");
        g.transform().setPosition(at);
        auto& t = g.AddComponent<engine::Text>();
        t.text = text;
        return t;
    }
    // The bounds of the quads drawn in the label's own colour (the last of each label's passes).
    static engine::UiRect Bounds(const platform::UiDrawList& list, engine::Vec4 color) {
        engine::UiRect r{Vec2(1e9f), Vec2(-1e9f)};
        for (const platform::UiQuad& q : list.quads)
            if (q.color == color) {
                r.min = glm::min(r.min, q.min);
                r.max = glm::max(r.max, q.max);
            }
        return r;
    }
    engine::Camera* camera = nullptr;
    platform::WorldLabels labels;
};

TEST_F(WorldLabelsTest, ALabelLandsWhereTheCameraSeesItsObjectUnderTheUi) {
    // Straight ahead is the middle of the screen; to the right and up moves it right and up.
    struct Case {
        Vec3 at;
        bool right, up;
    };
    for (const Case& c : {Case{{2.f, 1.f, 10.f}, true, true}, Case{{-2.f, -1.f, 10.f}, false, false}}) {
        engine::Text& t = Label(c.at, "Ana");
        platform::UiDrawList list;
        platform::UiQuad ui;
        ui.color = {0.5f, 0.5f, 0.5f, 1.f};
        list.quads.push_back(ui);
        labels.Prepend(engine, kW, kH, list);
        ASSERT_GT(list.quads.size(), 1u);
        EXPECT_EQ(list.quads.back().color, ui.color) << "the screen UI stays on top";
        const Vec2 centre = Bounds(list, t.color).center();
        EXPECT_EQ(centre.x > kW / 2, c.right);
        EXPECT_EQ(centre.y > kH / 2, c.up);
        engine::DestroyImmediate(t.gameObject());
    }
}

TEST_F(WorldLabelsTest, NearerLabelsAreBiggerWithinTheLegibleRange) {
    auto height = [&](float distance) {
        engine::Text& t = Label({0.f, 0.f, distance}, "Bo");
        platform::UiDrawList list;
        labels.Prepend(engine, kW, kH, list);
        const float h = Bounds(list, t.color).size().y;
        engine::DestroyImmediate(t.gameObject());
        return h;
    };
    const float near = height(6.f), far = height(12.f), tiny = height(300.f), huge = height(0.5f);
    EXPECT_GT(near, far);
    EXPECT_GT(tiny, 0.f) << "a far name is still drawn at the least legible size";
    EXPECT_LE(huge, platform::WorldLabels::kMaxPixels * 1.5f);
    EXPECT_GE(tiny, platform::WorldLabels::kMinPixels * 0.5f);
}

TEST_F(WorldLabelsTest, OnlyVisibleWorldTextsCount) {
    Label({0.f, 0.f, -5.f}, "Behind");
    Label({0.f, 0.f, 5.f}, "");
    engine::Text& hidden = Label({0.f, 0.f, 5.f}, "Hidden");
    hidden.gameObject().SetActive(false);
    engine::Text& masked = Label({0.f, 0.f, 5.f}, "Masked");
    masked.gameObject().setLayer(11);
    camera->cullingMask = ~engine::Layers::Bit(11);
    // A text on a canvas is the canvas's to draw.
    engine::GameObject& canvas = scene().CreateGameObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& onCanvas = scene().CreateGameObject("Text", &canvas.transform());
    onCanvas.AddComponent<engine::Text>().text = "Screen";
    platform::UiDrawList list;
    labels.Prepend(engine, kW, kH, list);
    EXPECT_TRUE(list.quads.empty());

    // A camera drawn over the main one (the skin showcase's band over the top half) hides the names
    // under it, not elsewhere.
    engine::DestroyImmediate(masked.gameObject());
    engine::GameObject& showcase = scene().CreateGameObject("Showcase");
    auto& over = showcase.AddComponent<engine::Camera>();
    over.depth = 1.f;
    over.rect = {0.f, 0.5f, 1.f, 0.5f};
    engine::Text& high = Label({0.f, 2.f, 5.f}, "High");
    engine::Text& low = Label({0.f, -2.f, 5.f}, "Low");
    labels.Prepend(engine, kW, kH, list);
    EXPECT_LT(Bounds(list, low.color).max.y, kH / 2.f) << "the low name is drawn";
    for (const platform::UiQuad& q : list.quads) EXPECT_LT(q.min.y, kH / 2.f) << "nothing of the high one";
    engine::DestroyImmediate(high.gameObject());
    engine::DestroyImmediate(low.gameObject());
    engine::DestroyImmediate(showcase);
    list.quads.clear();

    engine::DestroyImmediate(camera->gameObject());
    Label({0.f, 0.f, 5.f}, "NoCamera");
    labels.Prepend(engine, kW, kH, list);
    EXPECT_TRUE(list.quads.empty());
}

}  // namespace
