/*
 * Reads two JSON files into plain structs, refusing unknown fields and malformed values with an
 * error raised on the offending value. The account file's ids and key must pass their form checks,
 * while the resource may leave fields out or blank.
 */
#include "services/AccountConfig.h"

#include <algorithm>

#include "engine/data/Document.h"
#include "services/GlimmerfoxConfig.h"

namespace snowbridge {

using engine::data::Value;

void CheckAdUnitId(const Value& v) {
    const std::string& s = v.AsString();
    // all_of is true for an empty string, so the length test is what turns an empty id away.
    // Uppercase A to F fails here too.
    const bool hex = std::all_of(s.begin(), s.end(),
                                 [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    if (s.size() != 16 || !hex) throw v.Error("expected 16 lowercase hexadecimal digits");
}

AccountConfig AccountConfig::Load(const std::filesystem::path& file) {
    engine::data::Document doc = engine::data::Document::Load(file);
    const Value& root = doc.root();
    root.RejectUnknown(
        {"sdkKey", "bannerAdUnitId", "interstitialAdUnitId", "rewardedAdUnitId", "attributionHost"});
    AccountConfig a;
    const Value& key = root.Member("sdkKey");
    a.sdkKey = key.AsString();
    const bool keyChars = std::all_of(a.sdkKey.begin(), a.sdkKey.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
    if (a.sdkKey.size() != 86 || !keyChars) throw key.Error("expected 86 letters, digits, '-' or '_'");
    // Checked before the copies below, so a caller never receives a struct holding a malformed id.
    for (const char* f : {"bannerAdUnitId", "interstitialAdUnitId", "rewardedAdUnitId"})
        CheckAdUnitId(root.Member(f));
    a.bannerAdUnitId = root.Member("bannerAdUnitId").AsString();
    a.interstitialAdUnitId = root.Member("interstitialAdUnitId").AsString();
    a.rewardedAdUnitId = root.Member("rewardedAdUnitId").AsString();
    a.attributionHost = root.Member("attributionHost").AsNonEmptyString();
    return a;
}

GlimmerfoxConfig GlimmerfoxConfig::Load(const std::filesystem::path& resourceDir) {
    engine::data::Document doc =
        engine::data::Document::Load(resourceDir / (std::string(kResourcePath) + ".json"));
    const Value& root = doc.root();
    root.RejectUnknown({"bannerID_AppLovin", "interID_AppLovin", "rewardID_AppLovin", "appsfly_dev_keyID",
                        "appsfly_IOS_APPID"});
    GlimmerfoxConfig g;
    // A field that is absent and one that is present but empty both come back as an empty string,
    // so readers of the struct can't tell them apart.
    auto text = [&](const char* field) -> std::string {
        const Value* v = root.Find(field);
        return v ? v->AsString() : std::string();
    };
    // Only ids that are present and non-empty have their form checked; the two appsfly fields are
    // copied with no form check.
    for (const char* f : {"bannerID_AppLovin", "interID_AppLovin", "rewardID_AppLovin"})
        if (const Value* v = root.Find(f); v && !v->AsString().empty()) CheckAdUnitId(*v);
    g.bannerID_AppLovin = text("bannerID_AppLovin");
    g.interID_AppLovin = text("interID_AppLovin");
    g.rewardID_AppLovin = text("rewardID_AppLovin");
    g.appsfly_dev_keyID = text("appsfly_dev_keyID");
    g.appsfly_IOS_APPID = text("appsfly_IOS_APPID");
    return g;
}

}  // namespace snowbridge
