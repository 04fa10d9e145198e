// Names standing in the world: where they land on the screen, how big, and which texts count.
#include <gtest/gtest.h>

#include <iterator>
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

TEST(WorldLabelSizes, ALabelIsMadeAtTheLeastStepNotBelowIt) {
    struct Case {
        float pixels;
        int step;
    };
    for (const Case& c : {Case{0.f, 16}, Case{16.f, 16}, Case{16.01f, 20}, Case{27.5f, 28}, Case{28.f, 28},
                          Case{41.f, 48}, Case{56.f, 56}, Case{90.f, 56}}) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(platform::WorldLabels::SnappedSize(c.pixels), c.step);
    }
    // Steps close enough that scaling down to any size between two does not show.
    const auto& steps = platform::WorldLabels::kSizeSteps;
    EXPECT_EQ(steps[0], static_cast<int>(platform::WorldLabels::kMinPixels));
    EXPECT_EQ(steps[std::size(steps) - 1], static_cast<int>(platform::WorldLabels::kMaxPixels));
    for (std::size_t i = 1; i < std::size(steps); ++i) EXPECT_LE(steps[i], steps[i - 1] * 5 / 4);
}

TEST_F(WorldLabelsTest, ZoomingThroughEverySizeAfterPreparingMakesNoGlyphAndKeepsTheSizeSmooth) {
    engine::Text& t = Label({0.f, 0.f, 10.f}, "Ana");
    platform::UiDrawList prepared;
    labels.Prepare(engine, {"Søren"}, prepared);
    ASSERT_EQ(prepared.quads.size(), 1u);
    ASSERT_EQ(prepared.quads[0].texture, labels.glyphTexture()) << "the atlas is named for upload";
    const std::uint64_t warm = labels.glyphTexture()->version;
    float last = 1e9f;
    // From near (the largest size) to far (the least), a little further each frame; the name from
    // the wordings too. Shrinking never grows the name by more than a step's rounding.
    for (const char* name : {"Ana", "Søren"}) {
        t.text = name;
        last = 1e9f;
        for (float distance = 0.5f; distance < 60.f; distance *= 1.03f) {
            t.transform().setPosition({0.f, 0.f, distance});
            platform::UiDrawList list;
            labels.Prepend(engine, kW, kH, list);
            const float h = Bounds(list, t.color).size().y;
            EXPECT_LE(h, last * 1.04f) << name << " at " << distance;
            last = h;
        }
    }
    EXPECT_EQ(labels.glyphTexture()->version, warm) << "a size between the steps made glyphs of its own";

    // Between two steps the drawn size still follows the distance rather than jumping to a step.
    auto heightAt = [&](float distance) {
        t.transform().setPosition({0.f, 0.f, distance});
        platform::UiDrawList list;
        labels.Prepend(engine, kW, kH, list);
        return Bounds(list, t.color).size().y;
    };
    t.text = "Ana";
    const float a = heightAt(9.f), b = heightAt(9.5f);
    EXPECT_GT(a, b);
    EXPECT_NEAR(a / b, 9.5f / 9.f, 0.03f);
}

}  // namespace
