/*
 * Reads a stored entry as the type the caller asks for, with one overload per alternative of the
 * variant, so a type added to ConfigEntry needs an overload in both visitors.
 */
#include "services/sdk/RemoteConfigSdk.h"

#include <charconv>

namespace snowbridge::sdk {

std::int64_t ConfigValue::LongValue() const {
    struct {
        std::int64_t operator()(std::monostate) const { return 0; }
        std::int64_t operator()(bool b) const { return b ? 1 : 0; }
        std::int64_t operator()(std::int64_t n) const { return n; }
        // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
        std::int64_t operator()(double d) const { return static_cast<std::int64_t>(d); }
        std::int64_t operator()(const std::string& s) const {
            std::int64_t n = 0;
            // Reading stops at the first character that does not fit, so "12abc" gives 12; text
            // without leading digits leaves n at 0.
            std::from_chars(s.data(), s.data() + s.size(), n);
            return n;
        }
    } visit;
    return std::visit(visit, entry);
}

bool ConfigValue::BooleanValue() const {
    struct {
        bool operator()(std::monostate) const { return false; }
        bool operator()(bool b) const { return b; }
        bool operator()(std::int64_t n) const { return n != 0; }
        bool operator()(double d) const { return d != 0.0; }
        // The match is exact: "True" and "2" are both false here.
        bool operator()(const std::string& s) const { return s == "true" || s == "1"; }
    } visit;
    return std::visit(visit, entry);
}

std::string ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "Unknown";
}

}  // namespace snowbridge::sdk
