#pragma once
// The colours the screens share, so the home screen, the shop and the panels look like one game.
#include "engine/core/Math.h"

namespace snowbridge::content::ui_colors {

inline const engine::Vec4 kGreen{0.36f, 0.8f, 0.2f, 1.f};     // Go: start, claim.
inline const engine::Vec4 kBlue{0.2f, 0.62f, 1.f, 1.f};       // Ads and secondary actions.
inline const engine::Vec4 kOrange{1.f, 0.58f, 0.16f, 1.f};    // The shop.
inline const engine::Vec4 kViolet{0.52f, 0.46f, 0.98f, 1.f};  // Settings.
inline const engine::Vec4 kDim{0.08f, 0.12f, 0.26f, 0.5f};    // Pills and quiet buttons over the course.
inline const engine::Vec4 kFaint{0.08f, 0.12f, 0.26f, 0.28f};
inline const engine::Vec4 kGoldText{1.f, 0.88f, 0.32f, 1.f};
inline const engine::Vec4 kCoin{1.f, 0.76f, 0.12f, 1.f};
inline const engine::Vec4 kCoinRim{0.86f, 0.5f, 0.04f, 1.f};
inline const engine::Vec4 kSheet{0.95f, 0.97f, 1.f, 1.f};  // Panels' paper.
inline const engine::Vec4 kInk{0.14f, 0.2f, 0.32f, 1.f};   // Text on paper.

}  // namespace snowbridge::content::ui_colors
