// Renders real frames offscreen (SDL's offscreen driver and Mesa's software GL when there is no
// display) and checks what lands where; no golden images.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/RaceRun.h"
#include "devtools/AutoPilot.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInput.h"
#include "game/GameManager.h"
#include "platform/GlRenderer.h"
#include "platform/Screenshot.h"
#include "platform/UiBuilder.h"
#include "platform/Window.h"
#include "racers/CharacterBase.h"
#include "racers/PlayerController.h"
#include "services/AdsManager.h"
#include "services/LocalAdsDriver.h"
#include "support/GameFixture.h"
#include "support/GlContext.h"
#include "support/SmallScene.h"
#include "ui/CanvasManager.h"
#include "ui/panelInGame.h"

namespace {

using engine::Vec3;
using engine::Vec4;

constexpr int kWidth = 270;
constexpr int kHeight = 585;

// Both the window and the renderer outlive single tests: making a GL context is slow in software.
class RenderTest : public snowbridge::testing::HiddenGlTest<kWidth, kHeight> {
  protected:
    static platform::Screenshot Draw(engine::Engine& engine) {
        const int w = window_->drawableWidth(), h = window_->drawableHeight();
        renderer_->Render(engine, w, h);
        return platform::Screenshot::Capture(w, h);
    }

    // Where a world point lands in the picture (x from the left, y from the top), seen by `cam`
    // with the conventions of the game: +x right, +y up, the camera looking down its +z.
    static bool Project(const engine::Camera& cam, Vec3 world, int w, int h, int& x, int& y) {
        const engine::Transform& t = cam.transform();
        const Vec3 local = t.InverseTransformPoint(world);
        if (local.z <= cam.nearClip) return false;
        const float f = 1.f / std::tan(glm::radians(cam.fieldOfView) * 0.5f);
        const float aspect = static_cast<float>(w) / static_cast<float>(h);
        const float nx = local.x / local.z * f / aspect, ny = local.y / local.z * f;
        x = static_cast<int>((nx * 0.5f + 0.5f) * static_cast<float>(w));
        y = static_cast<int>((0.5f - ny * 0.5f) * static_cast<float>(h));
        return x >= 0 && x < w && y >= 0 && y < h;
    }
};

int Distance(platform::Screenshot::Rgb p, Vec3 c) {
    return std::abs(p.r - static_cast<int>(std::lround(c.r * 255.f))) +
           std::abs(p.g - static_cast<int>(std::lround(c.g * 255.f))) +
           std::abs(p.b - static_cast<int>(std::lround(c.b * 255.f)));
}

// Close to some colour of the sky's gradient, from the horizon to the zenith.
bool LooksLikeSky(platform::Screenshot::Rgb p, const engine::Material& sky) {
    for (int i = 0; i <= 20; ++i)
        if (Distance(p, glm::mix(Vec3(sky.secondColor), Vec3(sky.color), static_cast<float>(i) / 20.f)) < 18)
            return true;
    return false;
}

using snowbridge::testing::SmallScene;

TEST_F(RenderTest, ObjectsAppearWhereTheCameraSeesThem) {
    // A table of placements: the camera looking down +z, and turned to face +x; a red cube to the
    // right of the view and a green one to the left must show on those sides, not mirrored.
    struct Case {
        float yaw;
        Vec3 right, left;
    };
    for (const Case& c :
         {Case{0.f, {1.2f, 0.f, 6.f}, {-1.2f, 0.f, 6.f}}, Case{90.f, {6.f, 0.f, -1.2f}, {6.f, 0.f, 1.2f}}}) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw));
        SmallScene s(c.yaw);
        s.Cube(c.right, {1.f, 0.f, 0.f});
        s.Cube(c.left, {0.f, 1.f, 0.f});
        const platform::Screenshot shot = Draw(s.engine);
        int x = 0, y = 0;
        ASSERT_TRUE(Project(*s.camera, c.right, shot.width, shot.height, x, y));
        EXPECT_GT(x, shot.width / 2);
        EXPECT_LT(Distance(shot.At(x, y), {1.f, 0.f, 0.f}), 6) << "unlit red at " << x << "," << y;
        ASSERT_TRUE(Project(*s.camera, c.left, shot.width, shot.height, x, y));
        EXPECT_LT(x, shot.width / 2);
        EXPECT_LT(Distance(shot.At(x, y), {0.f, 1.f, 0.f}), 6) << "unlit green at " << x << "," << y;
        EXPECT_TRUE(LooksLikeSky(shot.At(shot.width / 2, 2), *s.engine.scenes().activeScene().skybox));
    }
}

TEST_F(RenderTest, LitSurfacesAreShadedAndHiddenObjectsAreNotDrawn) {
    SmallScene s;
    engine::GameObject& cube = s.Cube({0.f, 0.f, 5.f}, {1.f, 1.f, 1.f}, engine::Material::Kind::Lit);
    cube.transform().setEulerAngles({0.f, 35.f, 0.f});
    platform::Screenshot shot = Draw(s.engine);
    int x = 0, y = 0;
    ASSERT_TRUE(Project(*s.camera, {0.f, 0.f, 5.f}, shot.width, shot.height, x, y));
    const platform::Screenshot::Rgb lit = shot.At(x, y);
    EXPECT_FALSE(LooksLikeSky(lit, *s.engine.scenes().activeScene().skybox));
    // Lit white is neither black nor blown out to pure white.
    EXPECT_GT(lit.r + lit.g + lit.b, 150);
    EXPECT_LT(lit.r + lit.g + lit.b, 3 * 255);

    cube.SetActive(false);
    shot = Draw(s.engine);
    EXPECT_TRUE(LooksLikeSky(shot.At(x, y), *s.engine.scenes().activeScene().skybox));
}

TEST_F(RenderTest, MeshesUploadOnceAndAgainWhenReplaced) {
    SmallScene s;
    engine::GameObject& cube = s.Cube({0.f, 0.f, 5.f}, {1.f, 0.f, 0.f});
    Draw(s.engine);
    EXPECT_EQ(renderer_->lastFrame().meshesUploaded, 1);
    Draw(s.engine);
    EXPECT_EQ(renderer_->lastFrame().meshesUploaded, 0);
    // A new mesh, even at the address of a freed one, is uploaded and drawn with its own shape.
    auto* mr = cube.GetComponent<engine::MeshRenderer>();
    mr->mesh = engine::Mesh::Box(Vec3(3.f, 0.2f, 0.2f));
    const platform::Screenshot shot = Draw(s.engine);
    EXPECT_EQ(renderer_->lastFrame().meshesUploaded, 1);
    int x = 0, y = 0;
    ASSERT_TRUE(Project(*s.camera, {1.3f, 0.f, 5.f}, shot.width, shot.height, x, y));
    EXPECT_LT(Distance(shot.At(x, y), {1.f, 0.f, 0.f}), 6);
}

// Pixels whose colour differs by more than a rounding step between two pictures of the same size.
int DifferingPixels(const platform::Screenshot& a, const platform::Screenshot& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const auto p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 6) ++n;
        }
    return n;
}

TEST_F(RenderTest, StillMeshesAreMergedAndAMovedOneLeavesTheBatch) {
    // A wall of lit cubes in two materials, turned so that their normals go through the merge too.
    SmallScene s;
    const auto red = engine::Material::Make("Red", Vec4(1.f, 0.2f, 0.2f, 1.f), engine::Material::Kind::Lit);
    const auto blue = engine::Material::Make("Blue", Vec4(0.2f, 0.3f, 1.f, 1.f), engine::Material::Kind::Lit);
    const auto box = engine::Mesh::Box(Vec3(0.6f));
    std::vector<engine::GameObject*> cubes;
    for (int i = 0; i < 12; ++i) {
        engine::GameObject& g = s.engine.scenes().activeScene().CreateGameObject("Cube");
        g.AddComponent<engine::MeshRenderer>(box, i % 2 ? red : blue);
        g.transform().setPosition({static_cast<float>(i % 4) - 1.5f, static_cast<float>(i / 4) - 1.f, 8.f});
        g.transform().setEulerAngles({20.f, 30.f * static_cast<float>(i), 0.f});
        cubes.push_back(&g);
    }
    const platform::Screenshot apart = Draw(s.engine);
    const int apartDraws = renderer_->lastFrame().drawCalls;
    EXPECT_EQ(renderer_->lastFrame().staticBatched, 0) << "nothing has stood still yet";
    for (int i = 0; i < 4; ++i) Draw(s.engine);
    const platform::Screenshot merged = Draw(s.engine);
    EXPECT_EQ(renderer_->lastFrame().staticBatched, 12);
    EXPECT_EQ(renderer_->lastFrame().drawCalls, apartDraws - 12 + 2) << "one draw per material";
    EXPECT_LT(DifferingPixels(apart, merged), apart.width * apart.height / 1000);

    // A moved cube is drawn where it now stands, not where the batch last saw it.
    cubes[0]->transform().setPosition({0.f, 2.2f, 8.f});
    const platform::Screenshot moved = Draw(s.engine);
    EXPECT_EQ(renderer_->lastFrame().staticBatched, 11);
    int x = 0, y = 0;
    ASSERT_TRUE(Project(*s.camera, {0.f, 2.2f, 8.f}, moved.width, moved.height, x, y));
    EXPECT_FALSE(LooksLikeSky(moved.At(x, y), *s.engine.scenes().activeScene().skybox));
    ASSERT_TRUE(Project(*s.camera, {-1.5f, -1.f, 8.f}, moved.width, moved.height, x, y));
    EXPECT_TRUE(LooksLikeSky(moved.At(x, y), *s.engine.scenes().activeScene().skybox));

    // A removed one disappears from the merged picture too.
    cubes[1]->SetActive(false);
    const platform::Screenshot hidden = Draw(s.engine);
    EXPECT_EQ(renderer_->lastFrame().staticBatched, 10);
    ASSERT_TRUE(Project(*s.camera, {-0.5f, -1.f, 8.f}, hidden.width, hidden.height, x, y));
    EXPECT_TRUE(LooksLikeSky(hidden.At(x, y), *s.engine.scenes().activeScene().skybox));
}

TEST_F(RenderTest, SolidsShowTheirNearFacesMovingStillOrMirrored) {
    // A cube whose face towards the camera is red and the rest blue: drawn with its far faces left
    // out, a wrong guess at which side faces the camera shows the blue inside instead, or nothing.
    auto mesh = std::make_shared<engine::Mesh>(*engine::Mesh::Box(Vec3(1.f)));
    for (std::size_t i = 0; i < mesh->positions.size(); ++i)
        mesh->colors[i] = mesh->normals[i].z < -0.5f ? Vec4(1.f, 0.f, 0.f, 1.f) : Vec4(0.f, 0.f, 1.f, 1.f);
    const auto unlit = engine::Material::Make("M", Vec4(1.f), engine::Material::Kind::Unlit);
    struct Case {
        const char* name;
        Vec3 scale;
        int stillFrames;  // Frames it stands still before the one looked at: 5 and it is merged.
    };
    for (const Case& c :
         {Case{"moving", {1.f, 1.f, 1.f}, 0}, Case{"still", {1.f, 1.f, 1.f}, 5},
          Case{"moving, mirrored", {-1.f, 1.f, 1.f}, 0}, Case{"still, mirrored", {-1.f, 1.f, 1.f}, 5}}) {
        SCOPED_TRACE(c.name);
        SmallScene s;
        engine::GameObject& g = s.engine.scenes().activeScene().CreateGameObject("Cube");
        g.AddComponent<engine::MeshRenderer>(mesh, unlit);
        g.transform().setPosition({0.f, 0.f, 5.f});
        g.transform().setEulerAngles({0.f, 20.f, 0.f});
        g.transform().setLocalScale(c.scale);
        for (int i = 0; i < c.stillFrames; ++i) Draw(s.engine);
        const platform::Screenshot shot = Draw(s.engine);
        EXPECT_EQ(renderer_->lastFrame().staticBatched, c.stillFrames > 0 ? 1 : 0);
        int x = 0, y = 0;
        ASSERT_TRUE(Project(*s.camera, {0.f, 0.f, 4.6f}, shot.width, shot.height, x, y));
        EXPECT_LT(Distance(shot.At(x, y), {1.f, 0.f, 0.f}), 6) << "the near face at " << x << "," << y;
    }
}

TEST_F(RenderTest, CamerasDrawInDepthOrderIntoTheirViewportsWithTheirLayers) {
    // The main camera sees the world but not layer 11; a second camera over the top half draws only
    // layer 11 on a flat backdrop. Both look at a cube of their own at the same place.
    constexpr int kStage = 11;
    SmallScene s;
    s.camera->cullingMask = engine::Layers::kAllLayers & ~engine::Layers::Bit(kStage);
    engine::GameObject& world = s.Cube({0.f, 0.f, 6.f}, {1.f, 0.f, 0.f});
    engine::GameObject& stage = s.Cube({0.f, -300.f, 6.f}, {0.f, 0.f, 1.f});
    stage.setLayer(kStage);
    engine::GameObject& showcase = s.engine.scenes().activeScene().CreateGameObject("Showcase");
    showcase.transform().setPosition({0.f, -300.f, 0.f});
    auto& second = showcase.AddComponent<engine::Camera>();
    second.depth = 1.f;
    second.cullingMask = engine::Layers::Bit(kStage);
    second.clearFlags = engine::CameraClearFlags::SolidColor;
    second.backgroundColor = {0.f, 1.f, 0.f, 1.f};
    second.rect = {0.f, 0.5f, 1.f, 0.5f};

    const platform::Screenshot shot = Draw(s.engine);
    const int w = shot.width, h = shot.height;
    // Bottom half: the main camera's view; its own cube's place shows red, the stage cube is absent.
    int x = 0, y = 0;
    ASSERT_TRUE(Project(*s.camera, {0.f, 0.f, 6.f}, w, h, x, y));
    EXPECT_LT(Distance(shot.At(x, y), {1.f, 0.f, 0.f}), 6);
    EXPECT_TRUE(LooksLikeSky(shot.At(w / 2, h - 3), *s.engine.scenes().activeScene().skybox));
    // Top half: the second camera's backdrop and its cube in the middle of its band, drawn over the
    // main camera's picture.
    EXPECT_LT(Distance(shot.At(3, 3), {0.f, 1.f, 0.f}), 6);
    EXPECT_LT(Distance(shot.At(w / 2, h / 4), {0.f, 0.f, 1.f}), 6);

    // Hiding the world cube's layer from every camera removes it; a camera later in depth order
    // with a lower depth value draws first.
    world.setLayer(kStage);
    second.depth = -1.f;
    const platform::Screenshot again = Draw(s.engine);
    EXPECT_TRUE(LooksLikeSky(again.At(w / 2, h / 4), *s.engine.scenes().activeScene().skybox))
        << "the main camera, now drawn last over the whole screen, covers the band";
    EXPECT_TRUE(LooksLikeSky(again.At(x, y), *s.engine.scenes().activeScene().skybox));
}

TEST_F(RenderTest, WhatLiesOutsideTheViewIsLeftOut) {
    {
        SmallScene s;
        s.Cube({0.f, 0.f, 6.f}, {1.f, 0.f, 0.f});
        engine::GameObject& behind = s.Cube({0.f, 0.f, -6.f}, {0.f, 1.f, 0.f});
        Draw(s.engine);
        EXPECT_EQ(renderer_->lastFrame().culled, 1);
        const int draws = renderer_->lastFrame().drawCalls;
        // Big enough to reach into the view, it is drawn again.
        behind.transform().setLocalScale(Vec3(20.f));
        Draw(s.engine);
        EXPECT_EQ(renderer_->lastFrame().culled, 0);
        EXPECT_EQ(renderer_->lastFrame().drawCalls, draws + 1);
    }

    // Merged still meshes are left out by stretch of the course: of one material, a row in view and
    // a row far behind the camera make two batches, and only the one in view is drawn.
    SmallScene t;
    const auto blue = engine::Material::Make("Blue", Vec4(0.f, 0.f, 1.f, 1.f), engine::Material::Kind::Unlit);
    for (float z : {6.f, -100.f})
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& g = t.engine.scenes().activeScene().CreateGameObject("Cube");
            g.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(Vec3(1.f)), blue);
            g.transform().setPosition({static_cast<float>(i), 0.f, z});
        }
    for (int i = 0; i < 6; ++i) Draw(t.engine);
    EXPECT_EQ(renderer_->lastFrame().staticBatched, 6);
    EXPECT_EQ(renderer_->lastFrame().culled, 1);
    EXPECT_EQ(renderer_->lastFrame().drawCalls, 2) << "the batch in view and the sky";
}

class GameRenderTest : public RenderTest {};

TEST_F(GameRenderTest, ACourseShowsSkyAboveAndThePlayerWhereItStands) {
    engine::Engine engine(snowbridge::testing::SeededConfig(3));
    snowbridge::testing::StartApp(engine);
    ASSERT_TRUE(snowbridge::testing::RunUntilHome(engine));
    engine.RunFrames(5);
    const platform::Screenshot shot = Draw(engine);
    const engine::Material* sky = engine.scenes().activeScene().skybox.get();
    ASSERT_NE(sky, nullptr);
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The top of the camera's band: on a phone-shaped screen the band is fitted below a blank strip.
    const int top =
        static_cast<int>((1.f - cam->rect.y - cam->rect.height) * static_cast<float>(shot.height)) + 2;
    EXPECT_TRUE(LooksLikeSky(shot.At(shot.width / 2, top), *sky));
    EXPECT_TRUE(LooksLikeSky(shot.At(3, top), *sky));
    snowbridge::PlayerController* player = snowbridge::GameManager::ins->player.get();
    ASSERT_NE(player, nullptr);
    int x = 0, y = 0;
    ASSERT_TRUE(
        Project(*cam, player->transform().position() + Vec3(0.f, 0.8f, 0.f), shot.width, shot.height, x, y));
    EXPECT_FALSE(LooksLikeSky(shot.At(x, y), *sky)) << "at " << x << "," << y;
    EXPECT_GT(renderer_->lastFrame().drawCalls, 20);
}

bool AdOnScreen() {
    const snowbridge::AdsManager* ads = snowbridge::AdsManager::Instance.get();
    const auto* driver = ads ? ads->GetComponent<snowbridge::LocalAdsDriver>() : nullptr;
    return driver && driver->service && driver->service->showing();
}

TEST_F(GameRenderTest, TwentySecondsIntoAnAutoplayRaceTheCourseRacersAndTheHeaderShow) {
    // What `--autoplay --seconds 20 --screenshot` draws, checked by its pixels.
    engine::Engine engine(snowbridge::testing::SeededConfig(4));
    // The window tells the device its size, so the screens lay out for it.
    engine.device().setScreenSize(window_->drawableWidth(), window_->drawableHeight());
    snowbridge::testing::StartApp(engine);
    // From the start of the app, the bot taps start on the home screen itself.
    snowbridge::app::RunSetup setup;
    setup.autoplay = true;
    setup.frameLimit = 20 * 60;
    setup.stopAfterRaces = 0;
    snowbridge::app::PlayRun(engine, setup);
    // The bot may have run through a booster and be watching its ad; the race shows again after it.
    for (int i = 0; i < 600 && AdOnScreen(); ++i) engine.Step();
    ASSERT_TRUE(snowbridge::GameManager::ins && snowbridge::GameManager::ins->isGamePlaying);

    engine::Text* header = snowbridge::CanvasManager::ins->panelIngame->txtLevel.get();
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(header->gameObject().activeInHierarchy());
    EXPECT_EQ(header->text, "关卡 1");
    header->color = {1.f, 0.f, 1.f, 1.f};  // A colour nothing else has, to find the text's pixels.
    platform::UiBuilder ui;
    platform::UiDrawList list;
    ui.Build(list);
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    renderer_->Render(engine, w, h, &list);
    const platform::Screenshot shot = platform::Screenshot::Capture(w, h);

    const engine::Material* sky = engine.scenes().activeScene().skybox.get();
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(sky && cam);
    const int top = static_cast<int>((1.f - cam->rect.y - cam->rect.height) * static_cast<float>(h)) + 2;
    // Some sky, or the deep blue of the water on a course that has it, shows round the course (under
    // the header's shade at the very top, further down).
    auto looksLikeWater = [](platform::Screenshot::Rgb p) {
        return p.b > p.r + 50 && p.b > p.g + 20 && p.r < 80;
    };
    int skyAtTop = 0;
    for (int y = top; y < h / 3; y += 5)
        for (int x = 0; x < w; x += 9)
            skyAtTop += LooksLikeSky(shot.At(x, y), *sky) || looksLikeWater(shot.At(x, y)) ? 1 : 0;
    EXPECT_GT(skyAtTop, 20);
    // Every racer in view stands on something drawn, not on the sky.
    int racersSeen = 0;
    for (const snowbridge::CharacterBase* racer :
         engine::FindObjectsOfType<snowbridge::CharacterBase>(false)) {
        int x = 0, y = 0;
        if (!Project(*cam, racer->transform().position() + Vec3(0.f, 0.8f, 0.f), w, h, x, y)) continue;
        ++racersSeen;
        EXPECT_FALSE(LooksLikeSky(shot.At(x, y), *sky))
            << racer->gameObject().name() << " at " << x << "," << y;
    }
    EXPECT_GE(racersSeen, 1);
    // The header's level text is drawn in its own rectangle.
    const engine::UiRect r = header->GetComponent<engine::RectTransform>()->screenRect();
    int textPixels = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(h - 1 - y) + 0.5f;
            if (r.Contains({px, py}) && Distance(shot.At(x, y), {1.f, 0.f, 1.f}) < 60) ++textPixels;
        }
    EXPECT_GT(textPixels, 40);
}

TEST_F(GameRenderTest, TheRenderScaleChangesNeitherWhereTheUiIsDrawnNorWhatAPressLandsOn) {
    engine::Engine engine(snowbridge::testing::SeededConfig(5));
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    engine.device().setScreenSize(w, h);
    snowbridge::testing::StartApp(engine);
    ASSERT_TRUE(snowbridge::testing::RunUntilHome(engine));
    engine.RunFrames(5);
    platform::UiBuilder ui;
    platform::UiDrawList list;
    struct AtScale {
        platform::Screenshot shot;
        std::vector<const engine::Selectable*> hits;
        int sceneWidth;
    };
    const auto drawAt = [&](float scale) {
        renderer_->setRenderScale(scale);
        ui.Build(list);
        renderer_->Render(engine, w, h, &list);
        AtScale a{platform::Screenshot::Capture(w, h), {}, renderer_->lastFrame().sceneWidth};
        for (int y = 4; y < h; y += 9)
            for (int x = 4; x < w; x += 9)
                a.hits.push_back(engine::UiInput::Raycast({static_cast<float>(x), static_cast<float>(y)}));
        return a;
    };
    const AtScale full = drawAt(1.f);
    ASSERT_GT(std::count_if(full.hits.begin(), full.hits.end(), [](auto* s) { return s != nullptr; }), 10)
        << "the home screen has controls to press";
    for (const float scale : {0.75f, 0.5f, 0.25f}) {
        const AtScale scaled = drawAt(scale);
        EXPECT_LT(scaled.sceneWidth, w) << scale;
        EXPECT_EQ(scaled.hits, full.hits) << "presses land elsewhere at scale " << scale;
        // Every control's middle is drawn as at full scale: the UI is not drawn into the coarser picture.
        for (const engine::Selectable* s : engine::FindObjectsOfType<engine::Selectable>(false)) {
            const engine::UiRect r = s->GetComponent<engine::RectTransform>()->screenRect();
            const int x = static_cast<int>(r.center().x), y = h - 1 - static_cast<int>(r.center().y);
            if (x < 0 || x >= w || y < 0 || y >= h || engine::UiInput::Raycast(r.center()) != s) continue;
            EXPECT_LT(
                Distance(scaled.shot.At(x, y),
                         Vec3(full.shot.At(x, y).r, full.shot.At(x, y).g, full.shot.At(x, y).b) / 255.f),
                12)
                << s->gameObject().name() << " at scale " << scale;
        }
    }
    renderer_->setRenderScale(1.f);
}

TEST_F(GameRenderTest, AfterTheWarmUpNeitherTheHomeScreenNorARaceMakesAShaderProgram) {
    const int before = platform::GlRenderer::ProgramsLinked();
    platform::GlRenderer renderer;
    const int made = platform::GlRenderer::ProgramsLinked();
    ASSERT_GT(made, before) << "a renderer makes its programs when it is made";

    engine::Engine engine(snowbridge::testing::SeededConfig(6));
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    engine.device().setScreenSize(w, h);
    snowbridge::testing::StartApp(engine);
    platform::UiBuilder ui;
    platform::UiDrawList list;
    // What the loading screen does while its bar fills.
    ui.Prepare(engine, list);
    renderer.Prepare(engine, &list);
    ASSERT_TRUE(snowbridge::testing::RunUntilHome(engine));
    engine.RunFrames(5);
    const auto drawFrames = [&](const char* what) {
        for (const float scale : {1.f, 0.5f}) {
            renderer.setRenderScale(scale);
            ui.Build(list);
            renderer.Render(engine, w, h, &list);
            EXPECT_EQ(platform::GlRenderer::ProgramsLinked(), made) << what << " at scale " << scale;
        }
    };
    drawFrames("the home screen");
    snowbridge::app::RunSetup setup;
    setup.autoplay = true;
    setup.frameLimit = 8 * 60;
    setup.stopAfterRaces = 0;
    snowbridge::app::PlayRun(engine, setup);
    ASSERT_TRUE(snowbridge::GameManager::ins && snowbridge::GameManager::ins->isGamePlaying);
    drawFrames("a race");
}

TEST_F(RenderTest, TheWarmUpLeavesTheNextFrameAsItWouldHaveBeen) {
    // Prepare draws every program in every state into a picture of its own; none of that state may
    // leak into the frame after it. A scene with opaque, lit, see-through and shadowed things.
    SmallScene t;
    t.Cube({0.f, 0.f, 6.f}, {1.f, 0.f, 0.f}, engine::Material::Kind::Lit);
    engine::GameObject& glass = t.Cube({0.5f, 0.2f, 4.f}, {0.f, 1.f, 0.f});
    glass.GetComponent<engine::MeshRenderer>()->material =
        engine::Material::Make("Glass", Vec4(0.f, 1.f, 0.f, 0.5f), engine::Material::Kind::Unlit);
    t.Cube({-1.f, -0.6f, 5.f}, {0.f, 0.f, 1.f}).AddComponent<engine::Rigidbody>();
    for (int i = 0; i < 5; ++i) Draw(t.engine);
    const platform::Screenshot plain = Draw(t.engine);
    // A frame unlike it in between, so a frame that draws nothing, or not everywhere, cannot pass for it.
    t.camera->clearFlags = engine::CameraClearFlags::SolidColor;
    t.camera->backgroundColor = {1.f, 0.f, 1.f, 1.f};
    Draw(t.engine);
    t.camera->clearFlags = engine::CameraClearFlags::Skybox;
    renderer_->Prepare(t.engine);
    const platform::Screenshot afterWarmUp = Draw(t.engine);
    EXPECT_TRUE(plain.rgba == afterWarmUp.rgba);
}

TEST_F(RenderTest, AOneChannelTextureDrawsLikeWhiteRgbaWithTheSameAlpha) {
    // The same coverage, once a byte a texel and once as white RGBA, drawn tinted over a plain
    // background at a size drawn in cells and at one drawn whole. An odd width catches rows uploaded
    // with the wrong alignment; a wrong channel mapping tints or darkens the one-channel copy.
    const int tw = 13, th = 11;
    auto coverage = std::make_shared<platform::UiTexture>();
    auto rgba = std::make_shared<platform::UiTexture>();
    coverage->format = platform::UiTexture::Format::Coverage;
    for (const auto& t : {coverage, rgba}) {
        t->width = tw;
        t->height = th;
        t->texels.assign(static_cast<std::size_t>(tw * th * t->bytesPerTexel()), 255);
        t->version = 1;
    }
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            // Clear, partial and full texels in every row and column, a rising ramp on one side.
            const auto a = static_cast<std::uint8_t>(x < 3 ? 0 : x > 9 ? 255 : (x * 37 + y * 53) % 256);
            coverage->texels[coverage->indexOf(x, y)] = a;
            rgba->texels[rgba->indexOf(x, y) + 3] = a;
        }
    SmallScene t;
    t.camera->clearFlags = engine::CameraClearFlags::SolidColor;
    t.camera->backgroundColor = {0.1f, 0.3f, 0.6f, 1.f};
    platform::UiDrawList list;
    const Vec4 tint(1.f, 0.6f, 0.2f, 0.9f);
    struct Box {
        float x, y, size;
    };
    const Box boxes[] = {{10.f, 100.f, 110.f}, {10.f, 300.f, 40.f}};
    const float apart = 130.f;
    for (const Box& b : boxes)
        for (const auto& tex : {coverage, rgba}) {
            platform::UiQuad q;
            q.min = {b.x + (tex == rgba ? apart : 0.f), b.y};
            q.max = q.min + engine::Vec2(b.size);
            q.color = tint;
            q.texture = tex;
            list.quads.push_back(q);
        }
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    ASSERT_GE(w, 260);
    renderer_->Render(t.engine, w, h, &list);
    const platform::Screenshot shot = platform::Screenshot::Capture(w, h);
    for (const Box& b : boxes) {
        int differing = 0, tinted = 0, plain = 0;
        const auto background = shot.At(2, 2);
        for (int y = static_cast<int>(b.y); y < static_cast<int>(b.y + b.size); ++y)
            for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x + b.size); ++x) {
                const auto one = shot.At(x, h - 1 - y);
                const auto four = shot.At(x + static_cast<int>(apart), h - 1 - y);
                differing += one.r != four.r || one.g != four.g || one.b != four.b;
                tinted += one.r > 200 && one.b < 90;
                plain += one.r == background.r && one.g == background.g && one.b == background.b;
            }
        EXPECT_EQ(differing, 0) << "box of " << b.size;
        // The picture is really there: the clear columns show the background, the full ones the tint.
        EXPECT_GT(tinted, 0) << "box of " << b.size;
        EXPECT_GT(plain, 0) << "box of " << b.size;
    }
}

TEST_F(RenderTest, AChangedTextureIsDrawnWithItsNewTexels) {
    // One texture drawn, changed, and drawn again: in place at the same size, then grown the way a
    // glyph atlas grows, then turned from coverage to RGBA. Each frame must show what it holds now.
    SmallScene t;
    t.camera->clearFlags = engine::CameraClearFlags::SolidColor;
    t.camera->backgroundColor = {0.f, 0.f, 0.f, 1.f};
    auto tex = std::make_shared<platform::UiTexture>();
    tex->format = platform::UiTexture::Format::Coverage;
    const auto fill = [&](int height, platform::UiTexture::Format format, std::uint8_t value) {
        tex->width = 8;
        tex->height = height;
        tex->format = format;
        tex->texels.assign(static_cast<std::size_t>(8 * height * tex->bytesPerTexel()), value);
        // RGBA texels are opaque red at that level, so a coverage mapping left behind would show white.
        if (format == platform::UiTexture::Format::Rgba)
            for (std::size_t i = 0; i < tex->texels.size(); i += 4) {
                tex->texels[i + 1] = tex->texels[i + 2] = 0;
                tex->texels[i + 3] = 255;
            }
        ++tex->version;
    };
    platform::UiDrawList list;
    platform::UiQuad q;
    q.min = {20.f, 20.f};
    q.max = {40.f, 40.f};
    q.texture = tex;
    list.quads.push_back(q);
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    const auto middle = [&] {
        renderer_->Render(t.engine, w, h, &list);
        return platform::Screenshot::Capture(w, h).At(30, h - 1 - 30);
    };
    struct Step {
        int height;
        platform::UiTexture::Format format;
        std::uint8_t value;
        int red, green;  // What the middle of the quad shows over black.
    };
    const Step steps[] = {
        {8, platform::UiTexture::Format::Coverage, 255, 255, 255},
        {8, platform::UiTexture::Format::Coverage, 0, 0, 0},
        {16, platform::UiTexture::Format::Coverage, 255, 255, 255},
        {16, platform::UiTexture::Format::Rgba, 255, 255, 0},
        {16, platform::UiTexture::Format::Rgba, 128, 128, 0},
    };
    for (const Step& step : steps) {
        fill(step.height, step.format, step.value);
        const platform::Screenshot::Rgb p = middle();
        EXPECT_NEAR(p.r, step.red, 2) << step.height << " rows of " << int(step.value);
        EXPECT_NEAR(p.g, step.green, 2) << step.height << " rows of " << int(step.value);
    }
}

TEST(ScreenshotTest, WritesAPngOfTheGivenSize) {
    platform::Screenshot shot;
    shot.width = 3;
    shot.height = 2;
    shot.rgba.assign(3 * 2 * 4, 200);
    // A folder of this test's own, so another user's earlier run cannot stand in the way.
    char dir[] = "/tmp/sb_shot_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/shot.png";
    std::string error;
    const bool written = shot.WritePng(path, error);
    std::ifstream f(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(written) << error;
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(static_cast<unsigned char>(bytes[19]), 3u);  // IHDR width, big-endian.
    EXPECT_EQ(static_cast<unsigned char>(bytes[23]), 2u);  // IHDR height.
    EXPECT_FALSE(shot.WritePng("/nonexistent-folder/x.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

TEST_F(RenderTest, UnderAScreenWideOpaqueBackdropTheViewIsNotDrawn) {
    SmallScene t;
    t.Cube({0.f, 0.f, 5.f}, {1.f, 0.f, 0.f});
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    const auto quad = [](engine::Vec2 min, engine::Vec2 max, Vec4 color) {
        platform::UiQuad q;
        q.min = min;
        q.max = max;
        q.color = color;
        return q;
    };
    const platform::UiQuad backdrop =
        quad({0.f, 0.f}, {static_cast<float>(w), static_cast<float>(h)}, {0.2f, 0.3f, 0.4f, 1.f});
    const platform::UiQuad badge = quad({10.f, 10.f}, {30.f, 30.f}, {1.f, 1.f, 0.f, 1.f});
    struct Case {
        const char* what;
        platform::UiDrawList list;
        bool viewDrawn;
    };
    platform::UiQuad seeThrough = backdrop;
    seeThrough.color.a = 0.98f;
    platform::UiQuad short_ = backdrop;
    short_.max.y -= 1.f;
    const Case cases[] = {
        {"a backdrop, then a badge on it", {{badge, backdrop, badge}}, false},
        {"a backdrop that lets a little through", {{seeThrough}}, true},
        {"a backdrop a pixel short of the top", {{short_}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer_->Render(t.engine, w, h, &c.list);
        const platform::Screenshot shot = platform::Screenshot::Capture(w, h);
        const int uiDraws = 1;  // One run of flat quads.
        if (c.viewDrawn) {
            EXPECT_GT(renderer_->lastFrame().drawCalls, uiDraws);
        } else {
            EXPECT_EQ(renderer_->lastFrame().drawCalls, uiDraws);
            EXPECT_LT(Distance(shot.At(w / 2, h / 2), {0.2f, 0.3f, 0.4f}), 6);
            EXPECT_LT(Distance(shot.At(20, h - 20), {1.f, 1.f, 0.f}), 6) << "the badge over the backdrop";
        }
    }
}
