#pragma once
// PlayerData: what the player owns between runs: gold, the skin worn, the skins collected (in the
// order they were gained). Stored as one compact JSON object:
//   {"coinCollected":1250,"skinUsed":3,"skinCollected":[0,3]}
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/PlayerSkin.h"

namespace snowbridge {

class SkinRegister;

struct PlayerData {
    int coinCollected = 0;
    PlayerSkin skinUsed = PlayerSkin::Skin_0;
    std::vector<PlayerSkin> skinCollected;

    // Adds gold (negative to spend) and saves the record through the data manager.
    void AddGem(int gem);
    // Whether as many skins are owned as the registry holds.
    bool CheckCollectAllSkin() const;
    bool CheckSkinCollected(PlayerSkin id) const;
    std::vector<PlayerSkin>& GetListSkinCollected() { return skinCollected; }
    // The registry's skins not owned, in registry order.
    std::vector<PlayerSkin> GetListSkinNotCollected() const;
    // A random skin not owned; Skin_0 when every skin is owned.
    PlayerSkin GetSkinNotCollected() const;

    std::string ToJson() const;
    // A record read from its stored text: keys that are missing keep the defaults, unknown keys are
    // ignored, a skin listed twice is kept once. A bad field does not cost the others: gold out of
    // range is clamped (a value that is not a number reads as 0), a bad worn skin reads as Skin_0, a
    // bad owned skin is dropped, and `error` lists what was mended. Nothing when the text is not a
    // JSON object; `error` then says why. `error` is empty when the text was a sound record.
    static std::optional<PlayerData> FromJson(std::string_view text, std::string* error = nullptr);

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

}  // namespace snowbridge
