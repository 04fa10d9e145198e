/*
 * Holds the parameter names as shared constants, so code that builds or reads an event need not
 * repeat the text. Each is an inline static, so every unit that includes the header uses the same
 * string object. Changing a text renames the parameter wherever its constant is used.
 */
#pragma once
// The names of the structured analytics events' parameters.
#include <string>

namespace snowbridge {

struct FirebaseParamID {
    static inline const std::string CURRENT_LEVEL = "current_level";
    static inline const std::string LOSE_COUNT = "lose_count";
    static inline const std::string TRY_COUNT = "try_count";
    static inline const std::string RUN_TIME = "run_time";
    static inline const std::string RESULT = "result";
    static inline const std::string AD_LOCATION = "ad_location";
    static inline const std::string AD_TYPE = "ad_type";
    static inline const std::string AD_RESULT = "ad_result";
    static inline const std::string LOADING_TIME = "loading_time";
    static inline const std::string LOADING_STATUS = "loading_status";
    static inline const std::string STEP = "step";
    static inline const std::string STEP_TIME = "step_time";
    static inline const std::string TUTORIAL_TIME = "tutorial_time";
};

}  // namespace snowbridge
