/*
 * Changes the player's gold, answers which skins are still missing, and turns the record into JSON
 * and back. Questions about missing skins compare skinCollected with the registry held by the
 * DataManager, and a change of gold is saved through that same manager. Reading is tolerant:
 * FromJson rejects only text that is not a JSON object, while ReadFields mends single fields and
 * gathers the faults in one string.
 */
#include "progress/PlayerData.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "progress/DataManager.h"
#include "progress/SkinRegister.h"

namespace snowbridge {

namespace {
// Falls back to an empty registry when there is no manager, so the skin queries then see no skins
// at all instead of failing.
const SkinRegister& Registry() {
    static const SkinRegister none;
    DataManager* manager = DataManager::Instance();
    return manager ? manager->Register() : none;
}

// An integer within [lo, hi]; JSON keeps big positive numbers apart as unsigned.
bool ReadInt(const nlohmann::json& v, long long lo, long long hi, long long& out) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        // Compared while still unsigned: a value above the signed 64-bit range could turn negative
        // in the cast and slip past the upper bound. This needs `hi` to be zero or more.
        if (u > static_cast<unsigned long long>(hi)) return false;
        out = static_cast<long long>(u);
        return out >= lo;
    }
    if (!v.is_number_integer()) return false;
    out = v.get<long long>();
    return out >= lo && out <= hi;
}

// On failure `out` keeps its old value, so the caller decides what a bad skin becomes.
bool ReadSkin(const nlohmann::json& v, PlayerSkin& out) {
    long long n = 0;
    if (!ReadInt(v, 0, kPlayerSkinCount - 1, n)) return false;
    out = static_cast<PlayerSkin>(n);
    return true;
}

// Notes one fault; the record goes on with the field's default.
void Note(std::string* error, const std::string& why) {
    if (!error) return;
    if (!error->empty()) *error += "; ";
    *error += why;
}

// A missing key leaves the default already in `d`. skinCollected is read last, because a value
// that is not an array ends the function.
void ReadFields(const nlohmann::json& j, PlayerData& d, std::string* error) {
    if (auto it = j.find("coinCollected"); it != j.end()) {
        constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        long long n = 0;
        if (ReadInt(*it, lo, hi, n)) {
            d.coinCollected = static_cast<int>(n);
        } else if (it->is_number()) {
            // Out of range or not whole: the nearest gold there can be.
            const double v = it->get<double>();
            // The bounds are tested before the cast, since converting a double outside int's range
            // is undefined. 12.7 is read as 12, and 3000000000 as 2147483647.
            d.coinCollected = v <= static_cast<double>(lo)   ? static_cast<int>(lo)
                              : v >= static_cast<double>(hi) ? static_cast<int>(hi)
                                                             : static_cast<int>(v);
            Note(error, "coinCollected: " + it->dump() + " is not a 32-bit integer, read as " +
                            std::to_string(d.coinCollected));
        } else {
            Note(error, "coinCollected: not a number, read as 0");
        }
    }
    if (auto it = j.find("skinUsed"); it != j.end()) {
        if (!ReadSkin(*it, d.skinUsed)) {
            d.skinUsed = PlayerSkin::Skin_0;
            Note(error, "skinUsed: " + it->dump() + " is not a skin value (0 to 7), Skin_0 is worn");
        }
    }
    if (auto it = j.find("skinCollected"); it != j.end()) {
        if (!it->is_array()) {
            Note(error, "skinCollected: not an array, read as empty");
            return;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            PlayerSkin s{};
            if (!ReadSkin((*it)[i], s)) {
                Note(error, "skinCollected[" + std::to_string(i) + "]: " + (*it)[i].dump() +
                                " is not a skin value (0 to 7), dropped");
                continue;
            }
            // Keeps the first of any duplicates, so [0,3,3] is read as [0,3].
            if (!d.CheckSkinCollected(s)) d.skinCollected.push_back(s);
        }
    }
}
}  // namespace

// Saves the whole record on each call. The balance may fall below zero: 100 gold with a `gem` of
// -150 leaves -50.
void PlayerData::AddGem(int gem) {
    // Gold that would overflow stays at the limit instead of wrapping round to a debt.
    const long long sum = static_cast<long long>(coinCollected) + gem;
    // The sum was taken in 64 bits, so 2147483600 plus 100 reaches 2147483700 before it is cut to
    // 2147483647.
    coinCollected = static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (DataManager* manager = DataManager::Instance())
        manager->SaveData();
    else
        engine::Debug::LogError("PlayerData.AddGem: no data manager, the gold is not saved");
}

// Compares counts, not ids. With an empty registry and nothing collected, 0 equals 0 and the
// answer is true.
bool PlayerData::CheckCollectAllSkin() const {
    return skinCollected.size() == Registry().listSkin.size();
}

bool PlayerData::CheckSkinCollected(PlayerSkin id) const {
    return std::find(skinCollected.begin(), skinCollected.end(), id) != skinCollected.end();
}

// With 0, 1, 2 and 3 registered and 3 and 0 owned, this gives 1, 2.
std::vector<PlayerSkin> PlayerData::GetListSkinNotCollected() const {
    std::vector<PlayerSkin> out;
    for (const SkinInfo& s : Registry().listSkin)
        if (!CheckSkinCollected(s.id)) out.push_back(s.id);
    return out;
}

PlayerSkin PlayerData::GetSkinNotCollected() const {
    const std::vector<PlayerSkin> missing = GetListSkinNotCollected();
    // An empty list has no index to draw. Skin_0 can also be an ordinary draw when it is not
    // owned, so the value alone does not tell the two cases apart.
    if (missing.empty()) return PlayerSkin::Skin_0;
    return missing[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(missing.size())))];
}

// Only integers are written, so nothing needs escaping. The key names must match those ReadFields
// looks up, or a saved field would come back as its default.
std::string PlayerData::ToJson() const {
    std::string out = "{\"coinCollected\":" + std::to_string(coinCollected) +
                      ",\"skinUsed\":" + std::to_string(static_cast<int>(skinUsed)) + ",\"skinCollected\":[";
    for (std::size_t i = 0; i < skinCollected.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(static_cast<int>(skinCollected[i]));
    }
    out += "]}";
    return out;
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text, std::string* error) {
    // Clears faults from an earlier call, since Note appends to whatever the string holds.
    if (error) error->clear();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        // Not JSON, or a number beyond double range.
        Note(error, "not JSON");
        return std::nullopt;
    }
    if (!j.is_object()) {
        Note(error, "not a JSON object");
        return std::nullopt;
    }
    PlayerData d;
    // Mended fields still yield a record, so a caller who cares about faults must look at `error`
    // as well as at the result.
    ReadFields(j, d, error);
    return d;
}

}  // namespace snowbridge
