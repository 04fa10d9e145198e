#pragma once
// Named layers (0 to 31) and layer masks. The names are project settings, shared by every engine.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::Layers {

inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kUI = 5;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// Gives layer `index` a name; built-in names ("Default", "TransparentFX", "Ignore Raycast", "Water",
// "UI") are there from the start.
void Define(int index, std::string name);
// The layer with that name, or -1.
int NameToLayer(std::string_view name);
std::string LayerToName(int index);
// The mask with the named layers' bits set; unknown names add nothing.
std::uint32_t GetMask(std::initializer_list<std::string_view> names);
inline std::uint32_t Bit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

}  // namespace engine::Layers
