/*
 * Makes itself reachable on waking through two static references, one to the canvas with its
 * panels and one to its RaceScreens side.
 */
#pragma once
// Holder of the game scene's panel references.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/RaceScreens.h"

namespace snowbridge {

// Declarations are enough for the references below; code that calls into a panel must include that
// panel's header.
class PanelEndGame;
class panelInGame;
class Panel_UnlockSkin;
class PanelShop;

class CanvasManager : public engine::Component, public RaceScreens {
  public:
    static inline engine::Ref<CanvasManager> ins;

    engine::Ref<engine::GameObject> panelLoading;
    engine::Ref<engine::GameObject> panelHome;
    engine::Ref<engine::GameObject> panelSetting;
    engine::Ref<PanelEndGame> panelEndGame;
    engine::Ref<panelInGame> panelIngame;
    engine::Ref<engine::GameObject> panelNetwork;
    engine::Ref<Panel_UnlockSkin> panelUnlockSkin;
    engine::Ref<PanelShop> panelShop;

    // Meant for the button of the no-network panel.
    void ClosePanelNetwork();

    void ShowRaceStarted() override;
    void ShowRaceEnded(int winnerId, CharacterBase* winner) override;

  protected:
    void Awake() override {
        ins = engine::Ref<CanvasManager>(this);
        // Each instance that wakes overwrites both references, so the last one awake is the one
        // reached.
        RaceScreens::current = ins;
    }
};

}  // namespace snowbridge
