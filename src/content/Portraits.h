#pragma once
// The skins' portraits for the shop: each skin's character model drawn once, front on and turned a
// little like on the stage, lit from the upper left, into the sprite library as "portrait_<skin
// name>". Clear around the figure, so a dark tint makes it a silhouette.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/SpriteLibrary.h"

namespace snowbridge::content {

struct GameContent;

inline constexpr int kPortraitSize = 160;

std::string PortraitName(const std::string& skinName);
// Draws the visible meshes under `model` (world space, as it stands) into a square picture `size`
// texels wide, the figure fitted inside with a small margin.
engine::SpriteImagePtr RenderPortrait(const engine::GameObject& model, int size);
// Makes the portrait of every skin of `content` that has a model, once per model for the whole
// process, building each model for a moment in `scene`.
void RegisterPortraits(const GameContent& content, engine::Scene& scene);

}  // namespace snowbridge::content
