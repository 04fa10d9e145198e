#pragma once
// A small world to draw in render tests: a sky, the main camera at the origin looking down +z (turned
// by `yaw`), and cubes where a test puts them.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace snowbridge::testing {

struct SmallScene {
    engine::Engine engine{engine::testing::QuietConfig()};
    engine::Camera* camera = nullptr;

    explicit SmallScene(float yaw = 0.f) {
        engine::Scene& scene = engine.scenes().activeScene();
        scene.skybox = std::make_shared<engine::Material>(
            engine::Material{"Sky", engine::Vec4(0.2f, 0.4f, 0.9f, 1.f), engine::Vec4(0.9f, 0.9f, 1.f, 1.f),
                             engine::Material::Kind::Sky, 0.f});
        engine::GameObject& cam = scene.CreateGameObject("Cam");
        cam.setTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();
        cam.transform().setEulerAngles({0.f, yaw, 0.f});
    }

    // A unit cube of one colour at `at`.
    engine::GameObject& Cube(engine::Vec3 at, engine::Vec3 rgb,
                             engine::Material::Kind kind = engine::Material::Kind::Unlit) {
        engine::GameObject& g = engine.scenes().activeScene().CreateGameObject("Cube");
        g.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(engine::Vec3(1.f)),
                                             engine::Material::Make("M", engine::Vec4(rgb, 1.f), kind));
        g.transform().setPosition(at);
        return g;
    }
};

}  // namespace snowbridge::testing
