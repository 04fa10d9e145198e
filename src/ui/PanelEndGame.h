#pragma once
// End-of-level logic: what happens once a racer has finished first.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace snowbridge {

class CharacterBase;

class PanelEndGame : public engine::Component {
  public:
    engine::Ref<engine::Text> txtTitle;

    // Called once per race by the game controller. idWin is the winner's racer id (0 = the player).
    void Setup(int idWin, CharacterBase* character);
    // Back to the home screen through a reload of the game scene.
    void ResetGame();
    // The return-home step in the scene switcher's fade: reload the game scene, show the home panel,
    // put the end-of-level object away. Without a switcher the step runs at once.
    static void SwitchHome();

  private:
    void AskForInterstitial();
    // The line over the cheering winner: "Bodhi wins!" in the player's language.
    void ShowWinner(const CharacterBase& winner);
};

}  // namespace snowbridge
