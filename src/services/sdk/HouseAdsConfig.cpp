/*
 * Turns the house-ads JSON file into a checked HouseAdsConfig. Each object first rejects unknown
 * keys, then its members are read with their ranges, and durations are converted from seconds to
 * frames. Checks that compare fields come after both have been read. A fault leaves by exception,
 * so a caller never gets a partly filled configuration.
 */
#include "services/sdk/HouseAdsConfig.h"

#include <cmath>

#include "engine/data/DataError.h"
#include "engine/data/Document.h"

namespace snowbridge::sdk {

namespace {

using engine::data::DataError;
using engine::data::Value;

constexpr float kFramesPerSecond = 60.f;

// An empty pattern passes; what it means is left to the caller.
std::string ReadPattern(const Value& v) {
    const std::string& s = v.AsString();
    for (char c : s)
        if (c != '0' && c != '1') throw v.Error("expected a pattern of 0 and 1");
    return s;
}

// Rounds to the nearest frame rather than cutting off: 0.33 s is 19.8 frames and becomes 20. The
// upper limit of 600 s gives 36000 frames.
int ReadFrames(const Value& v) {
    return static_cast<int>(std::lround(v.AsFloat(0.f, 600.f) * kFramesPerSecond));
}

}  // namespace

HouseAdsConfig LoadHouseAdsConfig(const std::filesystem::path& file) {
    engine::data::Document doc = engine::data::Document::Load(file);
    const Value& root = doc.root();
    root.RejectUnknown({"networkName", "loadLatencySeconds", "fill", "displayFailPattern", "interstitial",
                        "rewarded", "banner"});
    HouseAdsConfig c;
    c.networkName = root.Member("networkName").AsNonEmptyString();
    c.loadLatencySeconds = root.Member("loadLatencySeconds").AsFloat(0.f, 60.f);
    const Value& fill = root.Member("fill");
    fill.RejectUnknown({"pattern", "rate", "seed"});
    // Stays empty if the file says so, since that is what switches the service to rate and seed.
    // Both of those are still read and checked when a pattern is given.
    c.fillPattern = ReadPattern(fill.Member("pattern"));
    c.fillRate = fill.Member("rate").AsFloat(0.f, 1.f);
    c.fillSeed = static_cast<std::uint64_t>(fill.Member("seed").AsInt(0, 1 << 30));
    c.displayFailPattern = ReadPattern(root.Member("displayFailPattern"));
    // Unlike the fill pattern, an empty one has no second meaning here, so it becomes the pattern
    // that never fails.
    if (c.displayFailPattern.empty()) c.displayFailPattern = "0";

    const Value& inter = root.Member("interstitial");
    inter.RejectUnknown({"closeDelaySeconds", "selfCloseSeconds", "revenue"});
    c.interstitialCloseDelayFrames = ReadFrames(inter.Member("closeDelaySeconds"));
    c.interstitialSelfCloseFrames = ReadFrames(inter.Member("selfCloseSeconds"));
    c.interstitialRevenue = inter.Member("revenue").AsDouble();
    // Compared in frames, after rounding, and equality is allowed: 1.995 s against a delay of 2 s
    // passes, as both are 120 frames.
    if (c.interstitialSelfCloseFrames < c.interstitialCloseDelayFrames)
        throw inter.Member("selfCloseSeconds").Error("must not be shorter than closeDelaySeconds");

    const Value& rewarded = root.Member("rewarded");
    rewarded.RejectUnknown({"countdownSeconds", "selfCloseSeconds", "revenue"});
    c.rewardedCountdownFrames = ReadFrames(rewarded.Member("countdownSeconds"));
    c.rewardedSelfCloseFrames = ReadFrames(rewarded.Member("selfCloseSeconds"));
    c.rewardedRevenue = rewarded.Member("revenue").AsDouble();
    // A shorter time would let an unattended card close before its reward is earned.
    if (c.rewardedSelfCloseFrames < c.rewardedCountdownFrames)
        throw rewarded.Member("selfCloseSeconds").Error("must not be shorter than countdownSeconds");

    const Value& banner = root.Member("banner");
    banner.RejectUnknown({"revenue"});
    c.bannerRevenue = banner.Member("revenue").AsDouble();
    // Zero is allowed, for ads that earn nothing.
    for (const Value* r : {&inter.Member("revenue"), &rewarded.Member("revenue"), &banner.Member("revenue")})
        if (r->AsDouble() < 0.0) throw r->Error("revenue cannot be negative");
    return c;
}

}  // namespace snowbridge::sdk
