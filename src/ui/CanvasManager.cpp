/*
 * Switches panels as a race starts and ends, skipping those whose reference is empty; the in-game
 * panel is hidden before the end panel is set up with the winner.
 */
#include "ui/CanvasManager.h"

#include "engine/core/Engine.h"
#include "ui/PanelEndGame.h"
#include "ui/panelInGame.h"

namespace snowbridge {

void CanvasManager::ClosePanelNetwork() {
    engine::Engine::Current().Quit();
}

void CanvasManager::ShowRaceStarted() {
    if (panelInGame* header = panelIngame.get()) header->Open();
    if (engine::GameObject* home = panelHome.get()) home->SetActive(false);
}

void CanvasManager::ShowRaceEnded(int winnerId, CharacterBase* winner) {
    if (panelInGame* header = panelIngame.get()) header->gameObject().SetActive(false);
    if (PanelEndGame* end = panelEndGame.get()) end->Setup(winnerId, winner);
}

}  // namespace snowbridge
