#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/GroundText.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "level/IsLandManager.h"
#include "racers/ScoreWin.h"
#include "support/GameFixture.h"
#include "view/FireworkBurst.h"

namespace snowbridge::testing {
namespace {

class EndIslandLookTest : public GameTest {};

// Each zone carries its own multiplier, written flat on it either side of the ball's line, facing up and
// inside the stripe under it (so that neighbours never run into each other).
TEST_F(EndIslandLookTest, EveryZoneShowsItsMultiplierInsideItsStripe) {
    StartLevel(0);
    std::vector<ScoreWin*> zones = engine::FindObjectsOfType<ScoreWin>();
    ASSERT_EQ(zones.size(), 10u);
    std::set<int> seen;
    for (ScoreWin* zone : zones) {
        SCOPED_TRACE("zone x" + std::to_string(zone->curScore));
        seen.insert(zone->curScore);
        const engine::Transform* stripe = zone->transform().Find("Stripe");
        ASSERT_NE(stripe, nullptr);
        const engine::MeshRenderer* under = stripe->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(under && under->mesh);
        engine::Vec3 stripeLo, stripeHi;
        under->mesh->Bounds(stripeLo, stripeHi);
        for (const char* name : {"LabelLeft", "LabelRight"}) {
            SCOPED_TRACE(name);
            const engine::Transform* label = zone->transform().Find(name);
            ASSERT_NE(label, nullptr);
            const engine::MeshRenderer* ink = label->gameObject().GetComponent<engine::MeshRenderer>();
            ASSERT_TRUE(ink && ink->mesh);
            EXPECT_EQ(ink->mesh->name, "x" + std::to_string(zone->curScore));

            engine::Vec3 lo, hi;
            ink->mesh->Bounds(lo, hi);
            lo += label->localPosition();
            hi += label->localPosition();
            EXPECT_GE(lo.x, stripeLo.x);
            EXPECT_LE(hi.x, stripeHi.x);
            EXPECT_GE(lo.z, stripeLo.z);
            EXPECT_LE(hi.z, stripeHi.z);
            EXPECT_GT(lo.y, stripeHi.y) << "the label sinks into its stripe";
            // Clear of the ball, which rolls down the middle, and big enough to read.
            EXPECT_GT(std::min(std::abs(lo.x), std::abs(hi.x)), 0.7f);
            EXPECT_GT(lo.x * hi.x, 0.f) << "the label crosses the ball's line";
            EXPECT_GT(hi.z - lo.z, 0.35f * (stripeHi.z - stripeLo.z));
            // Every triangle faces the sky.
            const engine::Mesh& m = *ink->mesh;
            for (std::size_t t = 0; t < m.indices.size(); t += 3) {
                const engine::Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                                   c = m.positions[m.indices[t + 2]];
                ASSERT_GT(glm::cross(b - a, c - a).y, 0.f) << "triangle " << t / 3 << " faces down";
            }
        }
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// The top score's show: shells going up one after another, all played out in the 2.5 s before the pay.
TEST_F(EndIslandLookTest, TheBigFireworkPlaysItsShellsInTurnWithinTheWaitBeforeThePay) {
    StartLevel(0);
    IsLandManager* end = nullptr;
    for (IsLandManager* island : engine::FindObjectsOfType<IsLandManager>())
        if (island->FireworkEnd) end = island;
    ASSERT_NE(end, nullptr);
    std::vector<FireworkBurst*> shells = end->FireworkEnd->GetComponentsInChildren<FireworkBurst>(true);
    ASSERT_GE(shells.size(), 2u);
    std::set<float> starts;
    for (const FireworkBurst* s : shells) starts.insert(s->delay);
    EXPECT_EQ(starts.size(), shells.size()) << "shells should go up in turn";

    end->FireworkEnd->SetActive(true);
    bool sawTwoBursting = false;
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 s
        engine.Step();
        int bursting = 0;
        for (const FireworkBurst* s : shells) bursting += s->phase() == FireworkBurst::Phase::Bursting;
        sawTwoBursting = sawTwoBursting || bursting >= 2;
    }
    EXPECT_TRUE(sawTwoBursting) << "the bursts should overlap, not come one by one with gaps";
    for (const FireworkBurst* s : shells) EXPECT_EQ(s->phase(), FireworkBurst::Phase::Done);
}

// Read from behind, the text runs left to right along +x: the "x" before the digits.
TEST(GroundTextTest, TheTextRunsAlongXFromTheSignToTheDigits) {
    const engine::MeshPtr times = content::GroundText("x", 2.f, 0.f);
    const engine::MeshPtr ten = content::GroundText("x10", 2.f, 0.f);
    engine::Vec3 lo, hi, tenLo, tenHi;
    times->Bounds(lo, hi);
    ten->Bounds(tenLo, tenHi);
    EXPECT_NEAR(tenLo.x + tenHi.x, 0.f, 1e-4f) << "not centred";
    EXPECT_NEAR(lo.z, tenLo.z, 1e-4f) << "the sign and the digits stand on one line";
    // The last stroke laid (the 0's) lies right of the first (the sign's).
    const engine::Vec3 sign = ten->positions.front(), zero = ten->positions.back();
    EXPECT_LT(sign.x, zero.x);
}

// No two digits draw alike, and none is left blank: a wrong table entry would show a wrong multiplier.
TEST(GroundTextTest, EveryDigitHasItsOwnStrokes) {
    std::set<std::vector<std::pair<float, float>>> shapes;
    for (char c = '0'; c <= '9'; ++c) {
        std::vector<std::pair<float, float>> ends;
        for (const content::GlyphStroke& s : content::GlyphStrokes(c)) {
            ends.emplace_back(s.from.x, s.from.y);
            ends.emplace_back(s.to.x, s.to.y);
        }
        EXPECT_FALSE(ends.empty()) << c;
        shapes.insert(ends);
    }
    EXPECT_EQ(shapes.size(), 10u);
    EXPECT_TRUE(content::GlyphStrokes('?').empty());
}

}  // namespace
}  // namespace snowbridge::testing
