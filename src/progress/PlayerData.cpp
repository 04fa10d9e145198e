#include "progress/PlayerData.h"

namespace snowbridge {

void PlayerData::AddGem(int gem) { coinCollected += gem; }
bool PlayerData::CheckCollectAllSkin() const { return false; }
bool PlayerData::CheckSkinCollected(PlayerSkin) const { return false; }
std::vector<PlayerSkin> PlayerData::GetListSkinNotCollected() const { return {}; }
PlayerSkin PlayerData::GetSkinNotCollected() const { return PlayerSkin::Skin_0; }
std::string PlayerData::ToJson() const { return {}; }
std::optional<PlayerData> PlayerData::FromJson(std::string_view, std::string*) { return std::nullopt; }

}  // namespace snowbridge
