/*
 * Turns a document, loaded from a file or parsed from text, into typed values and an optional
 * forced fetch outcome, with one reader behind both ways in.
 */
#include "services/sdk/RemoteConfigData.h"

#include <cmath>

#include "engine/data/Document.h"

namespace snowbridge::sdk {

namespace {

RemoteConfigData Read(const engine::data::Value& root) {
    using engine::data::Value;
    if (!root.IsObject()) throw root.Error("expected an object of remote-configuration keys");
    RemoteConfigData d;
    for (const Value::Field& f : root.AsObject()) {
        const Value& v = f.value;
        if (f.key == "nextFetch") {
            const int outcome = v.AsEnum({"fail", "throttle", "pending"});
            // The list leaves out Success, which is 0 in the enum, so the index moves up by one:
            // "throttle" is index 1 and becomes Throttle, 2.
            d.nextFetch = static_cast<FetchOutcome>(outcome + 1);
        } else if (v.IsBool()) {
            d.values[f.key] = v.AsBool();
        } else if (v.IsNumber()) {
            const double n = v.AsDouble();
            // Whole numbers below this size are exact in a double and are stored as integers: 3.0
            // becomes 3, while 2.5 stays a double.
            if (std::floor(n) == n && std::abs(n) < 9.0e15)
                d.values[f.key] = static_cast<std::int64_t>(n);
            else
                d.values[f.key] = n;
        } else if (v.IsString()) {
            d.values[f.key] = v.AsString();
        } else {
            throw v.Error("expected true, false, a number or a text");
        }
    }
    return d;
}

}  // namespace

RemoteConfigData RemoteConfigData::MergedWith(const RemoteConfigData& over) const {
    RemoteConfigData m = *this;
    for (const auto& [key, value] : over.values) m.values[key] = value;
    if (over.nextFetch) m.nextFetch = over.nextFetch;
    return m;
}

RemoteConfigData LoadRemoteConfigData(const std::filesystem::path& file) {
    return Read(engine::data::Document::Load(file).root());
}

RemoteConfigData ParseRemoteConfigData(const std::string& text, const std::string& fileName) {
    return Read(engine::data::Document::Parse(text, fileName).root());
}

}  // namespace snowbridge::sdk
