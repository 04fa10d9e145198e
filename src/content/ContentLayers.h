#pragma once
// The game's named layers. Islands are "Ground"; bridge land starts on "Land" (the player's ground
// probe sees both); computer racers' land moves to "Default", which the probe does not see.
namespace snowbridge::content {

inline constexpr int kLayerGround = 8;
inline constexpr int kLayerLand = 9;
inline constexpr int kLayerRacer = 10;
inline constexpr int kLayerWater = 4;
// The skin showcase stage: drawn only by its own camera.
inline constexpr int kLayerShowcase = 11;
// Pressable scene elements: only the touch handler's rays see it.
inline constexpr int kLayerElement = 12;

// Gives the layers their names (idempotent).
void DefineLayers();

}  // namespace snowbridge::content
