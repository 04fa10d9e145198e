#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/tween/Tweens.h"
#include "racers/ai/AiFixture.h"

namespace snowbridge::testing::ai {
namespace {

using engine::Vec3;

float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    if (glm::dot(ab, ab) < 1e-12f) return glm::distance(p, a);
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::distance(p, a + ab * t);
}

// The island points an island walk planned now will wind through: MoveAI draws the animation's slide
// pose, then the number of points, then the points themselves (distinct ones, as the island hands them
// out).
std::vector<Vec3> PlannedPoints(engine::RandomGenerator rng, const std::vector<Vec3>& points) {
    rng.Range(0, 3);
    const int count = rng.Range(2, 4);
    std::vector<int> chosen;
    while (static_cast<int>(chosen.size()) < count) {
        const int i = rng.Range(0, static_cast<int>(points.size()));
        if (std::find(chosen.begin(), chosen.end(), i) == chosen.end()) chosen.push_back(i);
    }
    std::vector<Vec3> out;
    for (int i : chosen) out.push_back(points[static_cast<std::size_t>(i)]);
    return out;
}

// Where the way comes nearest to each of `points`, as indices into the way.
std::vector<std::size_t> Passes(const std::vector<Vec3>& way, const std::vector<Vec3>& points) {
    std::vector<std::size_t> out;
    for (const Vec3& p : points) {
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < way.size(); ++i)
            if (glm::distance(p, way[i]) < glm::distance(p, way[nearest])) nearest = i;
        out.push_back(nearest);
    }
    return out;
}

// How far the way strays from the straight lines between the places `at`.
float WidestBend(const std::vector<Vec3>& way, std::vector<std::size_t> at) {
    at.insert(at.begin(), 0);
    at.push_back(way.size() - 1);
    float widest = 0.f;
    for (std::size_t k = 0; k + 1 < at.size(); ++k)
        for (std::size_t i = at[k]; i <= at[k + 1]; ++i)
            widest = std::max(widest, DistanceToSegment(way[i], way[at[k]], way[at[k + 1]]));
    return widest;
}

// Path tweens pass their points within a few hundredths, except at a sharp turnaround, where the walk
// can fall short of the point by up to about a quarter of a unit.
constexpr float kPassed = 0.3f;

class AiPathTest : public AiTest {
  protected:
    // Plans an island walk for `ai` from where it stands and returns the points it should wind through.
    std::vector<Vec3> PlanWalk(AIPlayer& ai) {
        std::vector<Vec3> planned = PlannedPoints(engine.random(), IslandPoints(ai.curStage));
        ai.MoveAI(0.f);
        return planned;
    }

    // Steps until `ai` has reached its bridge start (and stops it there); the way it went.
    std::vector<Vec3> WalkToBridge(AIPlayer& ai) {
        std::vector<Vec3> way;
        const bool arrived = RunUntil(
            [&] {
                way.push_back(Position(ai));
                if (ai._isMoveUp) return true;
                const Vec3 e = ai.transform().eulerAngles();
                EXPECT_NEAR(std::min(e.x, 360.f - e.x), 0.f, 1e-2f) << "upright";
                EXPECT_NEAR(std::min(e.z, 360.f - e.z), 0.f, 1e-2f) << "upright";
                return false;
            },
            40.f);
        EXPECT_TRUE(arrived) << "never reached its bridge";
        engine::Tweens::Kill(ai.transform());
        return way;
    }

    // The way passes `planned` in order, bends between them and ends 1 unit before the bridge, facing
    // along its last stretch.
    void ExpectIslandWalk(const AIPlayer& ai, const std::vector<Vec3>& way,
                          const std::vector<Vec3>& planned) {
        ASSERT_GE(way.size(), 3u);
        const std::vector<std::size_t> passes = Passes(way, planned);
        for (std::size_t i = 0; i < planned.size(); ++i)
            EXPECT_LT(glm::distance(way[passes[i]], planned[i]), kPassed) << "point " << i;
        EXPECT_TRUE(std::is_sorted(passes.begin(), passes.end())) << "points in the order drawn";
        EXPECT_GT(WidestBend(way, passes), 0.05f) << "a curve, not a run of straight legs";
        EXPECT_NEAR(glm::distance(way.back(), BridgeStartOf(ai)), 0.f, 1e-3f);
        const Vec3 last = way.back() - way[way.size() - 2];
        EXPECT_GT(glm::dot(ai.transform().forward(), glm::normalize(Vec3{last.x, 0.f, last.z})), 0.98f);
    }
};

// Three racers walk island 0 four times each: every walk winds smoothly through two or three distinct
// points of the island and ends 1 unit before the racer's own bridge.
TEST_F(AiPathTest, IslandWalkWindsThroughTwoOrThreePointsToTheBridgeStart) {
    StartRace(0);
    std::set<std::size_t> counts;
    for (int walk = 0; walk < 4; ++walk) {
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE("racer " + std::to_string(n) + ", walk " + std::to_string(walk));
            AIPlayer& ai = racer(n);
            const Vec3 start = Position(ai);
            const std::vector<Vec3> planned = PlanWalk(ai);
            counts.insert(planned.size());
            const std::vector<Vec3> way = WalkToBridge(ai);
            EXPECT_EQ(way.front(), start);
            ExpectIslandWalk(ai, way, planned);
            ai.transform().setPosition(start);
            ai._isMoveUp = false;
        }
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{2, 3})) << "both two and three points are drawn";
}

// Planned while still on its bridge, the walk goes by the bridge start first, then on through the
// island's points and back to the bridge start.
TEST_F(AiPathTest, IslandWalkPlannedOnTheBridgeGoesByTheBridgeStartFirst) {
    StartRace(0, 1);
    AIPlayer& ai = racer(1);
    ai._isInBridge = true;
    std::vector<Vec3> planned = PlanWalk(ai);
    const Vec3 start = BridgeStartOf(ai);
    const std::vector<Vec3> way = WalkToBridge(ai);
    std::size_t first = 0;
    while (first < way.size() && glm::distance(way[first], start) > kPassed) ++first;
    ASSERT_LT(first, way.size()) << "never went by the bridge start";
    planned.erase(planned.begin());
    ExpectIslandWalk(ai, std::vector<Vec3>(way.begin() + static_cast<std::ptrdiff_t>(first), way.end()),
                     planned);
}

TEST_F(AiPathTest, ClimbGoesStraightToTwoPastTheBridgeEndThenWalksTheNextIsland) {
    StartRace(0, 1);
    AIPlayer& ai = racer(1);
    ai.speedSnow = 3.f;
    Play();
    ASSERT_TRUE(RunUntil([&] { return ai._isMoveUp; }, 30.f));
    const Bridge& bridge = ConnectorOf(ai);
    const Vec3 from = Position(ai);
    const Vec3 to = bridge.endPos->transform().position() + Vec3{0.f, 0.f, 2.f};
    float farthest = 0.f;
    const bool reached = RunUntil(
        [&] {
            const Vec3 p = Position(ai);
            EXPECT_LT(DistanceToSegment(p, from, to), 1e-3f);
            farthest = std::max(farthest, glm::distance(p, from));
            return glm::distance(p, to) < 1e-3f;
        },
        10.f);
    ASSERT_TRUE(reached);
    EXPECT_NEAR(farthest, glm::distance(from, to), 1e-3f);

    // The bridge moved it on to island 1; the next plan is the walk of that island.
    EXPECT_EQ(ai.curStage, 1);
    EXPECT_FALSE(ai._isInBridge);
    EXPECT_EQ(ai._mainIsland.get(), MapManager::ins->listIsland[1].get());
    engine.RunFrames(2);
    EXPECT_TRUE(engine::Tweens::IsTweening(ai.transform()));
    // It keeps _isMoveUp until it next plans on a bridge, so the arrival is told by where it stands.
    EXPECT_TRUE(RunUntil([&] { return glm::distance(Position(ai), BridgeStartOf(ai)) < 1e-3f; }, 30.f));
    EXPECT_EQ(ai.curStage, 1);
}

// Too little snow for the bridge: the ball breaks on it, the racer walks straight back to 1 unit before
// the bridge, and then gathers snow on the island again before another climb.
TEST_F(AiPathTest, WalksBackWhenTheSnowRunsOutAndGathersAgain) {
    StartRace(0, 1);
    AIPlayer& ai = racer(1);
    ai.speedSnow = 0.05f;
    Play();
    ASSERT_TRUE(RunUntil([&] { return ai._isMoveUp; }, 30.f));
    const Vec3 start = BridgeStartOf(ai);
    ASSERT_TRUE(RunUntil([&] { return !ai.objSnow->activeSelf(); }, 10.f)) << "the snow never ran out";
    EXPECT_TRUE(ai._isInBridge);
    EXPECT_FALSE(ai._isMoveUp);
    const Vec3 brokeAt = Position(ai);
    EXPECT_GT(brokeAt.z, start.z + 0.5f);
    ASSERT_TRUE(RunUntil(
        [&] {
            EXPECT_LT(DistanceToSegment(Position(ai), start, brokeAt), 1e-3f);
            return glm::distance(Position(ai), start) < 1e-3f;
        },
        5.f));
    EXPECT_FALSE(ai._isMoveUp);
    EXPECT_EQ(ai.curStage, 0);

    const std::vector<Vec3> way = WalkToBridge(ai);
    EXPECT_NEAR(glm::distance(way.back(), start), 0.f, 1e-3f);
    EXPECT_GT(WidestBend(way, {}), 1.f) << "it went by the island's points, not straight back up";
}

struct SpendCase {
    float scale;
    float size;
    float speedSnow;
    bool returns;
    bool breaks;
    float timeRun;  // When it does not break.
};

void PrintTo(const SpendCase& c, std::ostream* os) {
    *os << c.scale << " less " << c.size;
}

class AiSpendTest : public AiTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(AiSpendTest, DegSizeSnowBall) {
    const SpendCase c = GetParam();
    StartRace(0, 1);
    AIPlayer& ai = racer(1);
    ai.speedSnow = c.speedSnow;
    ai.objSnow->SetActive(true);
    ai.objSnow->transform().setLocalScale(Vec3{c.scale});
    ASSERT_FALSE(engine::Tweens::IsTweening(ai.transform()));

    EXPECT_EQ(ai.DegSizeSnowBall(c.size), c.returns);
    EXPECT_EQ(ai.objSnow->activeSelf(), !c.breaks);
    if (c.breaks) {
        EXPECT_FLOAT_EQ(ai.objSnow->transform().localScale().x, 0.f);
        EXPECT_FLOAT_EQ(ai._timeRun, 0.f);
        // It plans again at once: off a bridge, a new island walk.
        EXPECT_TRUE(engine::Tweens::IsTweening(ai.transform()));
    } else {
        EXPECT_FLOAT_EQ(ai.objSnow->transform().localScale().x, c.scale - c.size);
        EXPECT_NEAR(ai._timeRun, c.timeRun, 1e-5f);
        EXPECT_FALSE(engine::Tweens::IsTweening(ai.transform()));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AiSpendTest,
                         ::testing::Values(SpendCase{5.f, 1.f, 1.f, true, false, 3.5f},
                                           SpendCase{5.f, 1.f, 2.f, true, false, 1.75f},
                                           SpendCase{1.f, 0.5625f, 1.f, true, false, -0.0625f},
                                           SpendCase{0.5f, 0.09f, 1.f, true, false, -0.09f},
                                           SpendCase{0.5f, 0.1f, 1.f, true, true, 0.f},
                                           SpendCase{1.f, 0.7f, 1.f, true, true, 0.f},
                                           SpendCase{1.f, 1.f, 1.f, false, true, 0.f},
                                           SpendCase{1.f, 3.f, 1.f, false, true, 0.f}));

// Under a ride's control a broken ball leaves the ride's own move alone.
TEST_F(AiPathTest, BrokenBallUnderARideKeepsTheRideGoing) {
    StartRace(0, 1);
    AIPlayer& ai = racer(1);
    ai.objSnow->SetActive(true);
    ai.objSnow->transform().setLocalScale(Vec3{1.f});
    ai.isBlockControl = true;
    const engine::Tween ride =
        engine::Tweens::DOMove(ai.transform(), Position(ai) + Vec3{0.f, 0.f, 5.f}, 3.f);
    EXPECT_TRUE(ai.DegSizeSnowBall(0.8f));
    EXPECT_FALSE(ai.objSnow->activeSelf());
    EXPECT_TRUE(ride.active());
    EXPECT_EQ(engine::Tweens::Kill(ai.transform()), 1) << "no plan of its own was added";
}

}  // namespace
}  // namespace snowbridge::testing::ai
