#include "ui/CanvasManager.h"

#include "engine/core/Engine.h"

namespace snowbridge {

void CanvasManager::ClosePanelNetwork() { engine::Engine::Current().Quit(); }

}  // namespace snowbridge
