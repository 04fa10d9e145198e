// Cost of one physics step with a course's worth of static boxes and a few moving trigger volumes
// on kinematic bodies (the racers and their snowballs), and of one ground probe among those boxes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// Builds a grid of boxes, then times one of two things: stepping the physics world directly while
// eight trigger spheres are moved through the grid, or casting single rays down on it. The spheres
// carry this counter, whose total after the loop shows that the timed steps did produce contacts.
struct ContactCounter : Component {
    long enters = 0;
    long exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

EngineConfig Quiet() {
    EngineConfig c;
    c.echoLog = false;
    return c;
}

// Boxes in rows along +z, every third one turned and every fifth a trigger, like islands, bridge
// pieces, gates and walls.
void BuildCourse(Scene& scene, int boxes) {
    for (int i = 0; i < boxes; ++i) {
        GameObject& g = scene.CreateGameObject("box");
        // Ten columns 3 apart, centred on x = 0, with a new row every 3 along z. Box 23 is in
        // column 3 of row 2, so it lands at x = -4.5, z = 6.
        const float x = static_cast<float>(i % 10) * 3.f - 13.5f;
        const float z = static_cast<float>(i / 10) * 3.f;
        g.transform().setPosition({x, 0.f, z});
        if (i % 3 == 0) g.transform().setEulerAngles({0.f, 30.f, 0.f});
        BoxCollider& box = g.AddComponent<BoxCollider>(Vec3(0.f), Vec3{2.f, 1.f, 2.f});
        // Ten columns divide evenly by five, so the triggers fill columns 0 and 5 of every row,
        // while the turned boxes shift column from row to row.
        box.isTrigger = i % 5 == 0;
    }
}

std::vector<GameObject*> AddMovers(Scene& scene, int count) {
    std::vector<GameObject*> movers;
    for (int i = 0; i < count; ++i) {
        GameObject& g = scene.CreateGameObject("mover");
        g.AddComponent<SphereCollider>(Vec3(0.f), 1.f).isTrigger = true;
        g.AddComponent<Rigidbody>().isKinematic = true;
        g.AddComponent<ContactCounter>();
        movers.push_back(&g);
    }
    return movers;
}

void BM_PhysicsStepMovingTriggers(benchmark::State& state) {
    Engine e(Quiet());
    Scene& scene = e.scenes().activeScene();
    const auto boxes = static_cast<int>(state.range(0));
    BuildCourse(scene, boxes);
    const std::vector<GameObject*> movers = AddMovers(scene, 8);
    PhysicsWorld& world = e.physics();
    // 500 boxes make 50 rows and a length of 150. Fewer than ten boxes would give 0, and fmod by 0
    // yields NaN positions.
    const float length = static_cast<float>(boxes / 10) * 3.f;
    float t = 0.f;
    for (auto _ : state) {
        t += Clock::kFixedDeltaTime;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const float lane = static_cast<float>(i) * 3.5f - 12.f;
            // Movers advance 6 units a second, start 7 apart and wrap to the first row at the end,
            // so they stay among the boxes however many iterations run.
            const float z = std::fmod(t * 6.f + static_cast<float>(i) * 7.f, length);
            movers[i]->transform().setPosition({lane + std::sin(t + static_cast<float>(i)), 0.5f, z});
        }
        world.Step(Clock::kFixedDeltaTime);
    }
    long enters = 0;
    for (GameObject* g : movers) enters += g->GetComponent<ContactCounter>()->enters;
    state.counters["enters/step"] =
        benchmark::Counter(static_cast<double>(enters) / static_cast<double>(state.iterations()));
    state.counters["contacts"] = static_cast<double>(world.contactCount());
}

void BM_GroundProbe(benchmark::State& state) {
    Engine e(Quiet());
    BuildCourse(e.scenes().activeScene(), static_cast<int>(state.range(0)));
    PhysicsWorld& world = e.physics();
    RaycastHit hit;
    float z = 0.f;
    long found = 0;
    for (auto _ : state) {
        // Stays below 140 because the last of the 50 rows is at z = 147. The step does not divide
        // 140 evenly: the first wrap lands near 0.23, so later passes probe different spots.
        z = std::fmod(z + 0.37f, 140.f);
        found += world.Raycast({0.5f, 5.f, z}, {0.f, -1.f, 0.f}, hit, 10.f) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit rate"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// More boxes lengthen the course at the same density, so the larger run mainly adds boxes far from
// the movers.
BENCHMARK(BM_PhysicsStepMovingTriggers)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroundProbe)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
