#pragma once
// The skin shop, the unlock-skin offer and the settings panel on the game scene's canvas, with the
// skin showcase behind the first two.
#include "content/GameContent.h"
#include "content/Screens.h"
#include "content/Showcase.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace snowbridge {
class PanelShop;
class PanelSetting;
class Panel_UnlockSkin;
}  // namespace snowbridge

namespace snowbridge::content {

struct ShopScreens {
    engine::Ref<PanelShop> shop;
    engine::Ref<Panel_UnlockSkin> unlockSkin;
    engine::Ref<PanelSetting> setting;
    Showcase showcase;
};

// Builds the three panels (hidden) on the canvas of `screens`, binds their buttons and hands them to
// the canvas manager.
ShopScreens BuildShopScreens(engine::Scene& scene, const Screens& screens, const GameContent& content);

}  // namespace snowbridge::content
