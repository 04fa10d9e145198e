#include <gtest/gtest.h>

#include "engine/util/FrameTimes.h"

namespace {

TEST(FrameTimesTest, QuantilesOfTheKeptFramesAndTheOldestDropOut) {
    engine::FrameTimes t(4);
    EXPECT_EQ(t.median(), 0.0) << "nothing kept yet";
    for (double ms : {9.0, 1.0, 5.0, 3.0}) t.Add(ms);
    EXPECT_EQ(t.count(), 4u);
    EXPECT_EQ(t.Quantile(0.0), 1.0);
    EXPECT_EQ(t.median(), 3.0);
    EXPECT_EQ(t.Quantile(1.0), 9.0);
    // The 9 ms frame was the oldest: two more frames push it and the 1 ms one out.
    t.Add(4.0);
    t.Add(6.0);
    EXPECT_EQ(t.count(), 4u);
    EXPECT_EQ(t.Quantile(0.0), 3.0);
    EXPECT_EQ(t.Quantile(1.0), 6.0);
    t.Clear();
    EXPECT_EQ(t.count(), 0u);
    EXPECT_EQ(t.Quantile(0.95), 0.0);
}

}  // namespace
