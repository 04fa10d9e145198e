/*
 * Builds the slide, rail and elevator that the ride tests use, each with its child objects and
 * references already wired. The three makers pass a fill function to MakeRide, which wraps it in a
 * template, instantiates that and sets the next stage on the resulting bridge. Slide and rail stay
 * at the origin, while the elevator is moved once it is complete, so its offsets are relative to
 * its root.
 */
#pragma once
// Ride bridges built by hand at the world origin, so that their route points are world positions.
#include <vector>

#include "bridges/BridgeFixture.h"
#include "bridges/Bridge_Elevator.h"
#include "bridges/Bridge_IceLand.h"
#include "bridges/Bridge_Ray.h"
#include "engine/render/MeshRenderer.h"

namespace snowbridge::testing {

class RideTest : public BridgeTest {
  protected:
    template <class T, class Fill>
    T& MakeRide(const char* name, int stepNext, Fill fill) {
        // The closure holds its own copy of fill, and the makers below copy their points into
        // theirs, so nothing refers to a caller's local vector.
        engine::TemplatePtr tpl = engine::Template::Make(
            name, [fill](engine::GameObject& root) { fill(root, root.AddComponent<T>()); });
        engine::GameObject& obj = engine::Instantiate(*tpl);
        T& bridge = *obj.GetComponent<T>();
        // This is the number the tests find again in the racer's calls, for example 6 as "SetStage
        // 6".
        bridge.stepNext = stepNext;
        return bridge;
    }

    Bridge_IceLand& MakeSlide(const std::vector<engine::Vec3>& points, int stepNext = 4) {
        return MakeRide<Bridge_IceLand>("Slide", stepNext,
                                        [this, points](engine::GameObject& root, Bridge_IceLand& b) {
                                            // The order of the list is the order of the route,
                                            // since the bridges pick points by index.
                                            for (const engine::Vec3& p : points)
                                                b.listPosRay.emplace_back(Child(root, "Point", p));
                                        });
    }

    // The car at (0, 1, 2) with its seat half a unit up; rail run 1 climbs and turns up to (0, 3, 10),
    // rail run 2 goes on through `run2`.
    Bridge_Ray& MakeRail(const std::vector<engine::Vec3>& run2, int stepNext = 4) {
        // The first run is always four points long, so index 3 is where it ends and run2 begins at
        // index 4.
        return MakeRide<Bridge_Ray>("Rail", stepNext, [this, run2](engine::GameObject& root, Bridge_Ray& b) {
            std::vector<engine::Vec3> points = {
                {0.f, 0.f, 0.f}, {0.f, 1.f, 4.f}, {0.f, 1.5f, 7.f}, {0.f, 3.f, 10.f}};
            points.insert(points.end(), run2.begin(), run2.end());
            for (const engine::Vec3& p : points) b.listPosRay.emplace_back(Child(root, "Point", p));
            // With the seat's offset the racer sits at (0, 1.5, 2), the point where the jump into
            // the car has to end.
            engine::GameObject& car = Child(root, "Car", {0.f, 1.f, 2.f});
            b.transCar = car;
            b.mesh = Child(car, "Body").AddComponent<engine::MeshRenderer>();
            b.transPlayer = Child(car, "Seat", {0.f, 0.5f, 0.f});
            b.objCar = engine::Template::Make(
                "LooseCar", [](engine::GameObject& g) { g.AddComponent<engine::MeshRenderer>(); });
        });
    }

    // At (2, 0, 10): the cabin 1.5 ahead, travelling to 8.5 ahead; the entry door waits 3 units aside.
    Bridge_Elevator& MakeElevator(int stepNext = 4) {
        Bridge_Elevator& e = MakeRide<Bridge_Elevator>(
            "Elevator", stepNext, [this](engine::GameObject& root, Bridge_Elevator& b) {
                engine::GameObject& cabin = Child(root, "Cabin", {0.f, 0.f, 1.5f});
                b.transBox = cabin;
                // The frame carries the door's offset in the cabin, so a closed door is simply at
                // local zero; this one starts 3 units away from that.
                b.Door1 = Child(Child(cabin, "Door1Frame", {0.f, 1.f, -1.4f}), "Door1", {3.f, 0.f, 0.f});
                b.Door2 = Child(Child(cabin, "Door2Frame", {0.f, 1.f, 1.4f}), "Door2");
                // A child of the root and not of the cabin, so the target stays put while the
                // cabin travels towards it.
                b.transEnd = Child(root, "CabinEnd", {0.f, 0.f, 8.5f});
                engine::GameObject& floor = Child(root, "EntryFloor", {0.f, -0.25f, 1.5f});
                floor.setLayer(content::kLayerLand);
                b.objFloor = floor;
            });
        // Moves the children along: the cabin to z 11.5 and its end to z 18.5.
        e.transform().setPosition({2.f, 0.f, 10.f});
        return e;
    }

    static bool Kinematic(TestRacer& r) { return r.rigid->isKinematic; }
    static engine::GameObject* ParentOf(TestRacer& r) {
        // A racer without a parent gives null, so comparing the result with an expected object
        // just fails.
        engine::Transform* p = r.transform().parent();
        return p ? &p->gameObject() : nullptr;
    }
};

}  // namespace snowbridge::testing
