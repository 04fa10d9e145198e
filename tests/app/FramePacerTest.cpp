// The frame cap on a clock of its own: a frame is never let go before its 1/60 s is up, no sleep is asked
// to run past the deadline, and a sleep that wakes late (as an OS's does) still ends the frame on time.
#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"

namespace snowbridge {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

// A clock that only moves when asked: a sleep takes what it was asked plus `late`; a yield takes 20 us.
struct FakeClock {
    double t = 100.0;
    double late = 0.0;
    std::vector<double> sleepEnds;  // Where each sleep was asked to end.
    app::FramePacer Pacer() {
        return app::FramePacer(
            kPeriod, [this] { return t; },
            [this](double s) {
                if (s > 0.0) {
                    sleepEnds.push_back(t + s);
                    t += s + late;
                } else {
                    t += 20e-6;
                }
            });
    }
};

TEST(FramePacerTest, TheFirstFrameGoesOutAtOnce) {
    FakeClock clock;
    app::FramePacer pacer = clock.Pacer();
    EXPECT_DOUBLE_EQ(pacer.Wait(), kPeriod);
    EXPECT_DOUBLE_EQ(clock.t, 100.0);
}

struct Case {
    const char* name;
    double work;  // What the frame cost before its wait.
    double late;  // How late each sleep wakes.
};

TEST(FramePacerTest, FramesEndAtTheirDeadlineNeitherEarlyNorASleepsLatenessLate) {
    const Case cases[] = {
        {"a quick frame, a punctual sleep", 0.004, 0.0},
        {"a quick frame, a sleep a millisecond late", 0.004, 0.001},
        {"a frame nearly a period long", 0.0160, 0.0005},
        {"a sleep as late as the pacer wakes early", 0.008, app::FramePacer::kWakeEarly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        clock.late = c.late;
        app::FramePacer pacer = clock.Pacer();
        pacer.Wait();
        for (int frame = 0; frame < 5; ++frame) {
            const double start = clock.t;
            clock.t += c.work;
            const double dt = pacer.Wait();
            EXPECT_GE(dt, kPeriod - 1e-9) << "frame " << frame << " let go early";
            EXPECT_LT(dt, kPeriod + 50e-6) << "frame " << frame << " waited past its deadline";
            EXPECT_DOUBLE_EQ(clock.t - start, dt);
            for (double end : clock.sleepEnds) EXPECT_LE(end, start + kPeriod + 1e-12);
            clock.sleepEnds.clear();
        }
    }
}

TEST(FramePacerTest, ALateFrameIsNotHeldFurtherAndTheNextCountsFromItsEnd) {
    FakeClock clock;
    app::FramePacer pacer = clock.Pacer();
    pacer.Wait();
    clock.t += 0.030;
    EXPECT_NEAR(pacer.Wait(), 0.030, 1e-12);
    EXPECT_TRUE(clock.sleepEnds.empty());
    // The slow frame's lateness is not paid back by a short one: the next still gets its full period.
    const double start = clock.t;
    clock.t += 0.002;
    EXPECT_GE(pacer.Wait(), kPeriod - 1e-9);
    EXPECT_GE(clock.t - start, kPeriod - 1e-9);
}

}  // namespace
}  // namespace snowbridge
