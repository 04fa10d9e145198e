/*
 * Shares the event names as string constants, so senders agree on the spelling. The text, not the
 * identifier, is what gets sent; changing it starts a separate event.
 */
#pragma once
// The names of the structured analytics events.
#include <string>

namespace snowbridge {

struct FirebaseEventID {
    static inline const std::string GAME_START = "game_start";
    static inline const std::string GAME_END = "game_end";
    static inline const std::string AD_START = "ad_start";
    static inline const std::string AD_CLOSE = "ad_close";
    static inline const std::string FIRST_LOADING = "first_loading";
    static inline const std::string TURORIAL_START = "tutorial_start";
    static inline const std::string TUTORIAL_END = "tutorial_end";
};

}  // namespace snowbridge
