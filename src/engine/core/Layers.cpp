/*
 * Holds one process-wide table of 32 layer names and turns names into indices and bit masks.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine::Layers {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

void Define(int index, std::string name) {
    if (index >= 0 && index < 32) Names()[static_cast<std::size_t>(index)] = std::move(name);
}

int NameToLayer(std::string_view name) {
    const auto& names = Names();
    // Unnamed layers are skipped, so an empty name gives -1; of two layers with the same name, the
    // lower index wins.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerToName(int index) {
    return index >= 0 && index < 32 ? Names()[static_cast<std::size_t>(index)] : std::string{};
}

std::uint32_t GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // "Water" and "UI" give 0x10 | 0x20 = 0x30; an unknown name becomes -1, for which Bit returns
    // 0.
    for (auto n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

}  // namespace engine::Layers
