/*
 * Checks that the log keeps its entries, so that the first listener to be set also receives those
 * logged before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(LogTest, AListenerHearsWhatWasLoggedBeforeItAndAfter) {
    Log log;
    log.setEcho(false);
    log.Error("while the engine was being built");
    log.Info("early note");
    std::vector<std::string> heard;
    // Replays the two stored entries at once in the order they were logged, errors and notes
    // alike.
    log.setListener([&](const Log::Entry& e) { heard.push_back(e.text); });
    log.Error("later");
    EXPECT_EQ(heard, (std::vector<std::string>{"while the engine was being built", "early note", "later"}));

    // A listener that replaces another hears only what comes next.
    heard.clear();
    log.setListener([&](const Log::Entry& e) { heard.push_back("second: " + e.text); });
    log.Info("x");
    EXPECT_EQ(heard, (std::vector<std::string>{"second: x"}));
}

}  // namespace
}  // namespace engine
