#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/data/DataError.h"
#include "engine/data/Document.h"

namespace engine::data::testing {

// The DataError that `f` throws; a test failure (and nullopt) when it throws nothing.
inline std::optional<DataError> ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DataError& e) {
        return e;
    }
    ADD_FAILURE() << "no DataError was thrown";
    return std::nullopt;
}

inline std::optional<DataError> ParseError(const std::string& text) {
    return ErrorOf([&] { Document::Parse(text, "test.json"); });
}

// Names parameterised cases after their `name` member.
struct ByName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& p) const {
        return p.param.name;
    }
};

}  // namespace engine::data::testing
