#pragma once
// The first scene of the build: the objects that live for the whole run, the loading screen, the scene
// switcher's fade, and the no-network panel that the loading screen may have to show before the game
// scene exists.
#include "engine/core/Scene.h"

namespace snowbridge::content {

struct GameContent;

void BuildLoadingScene(engine::Scene& scene, const GameContent& content);

}  // namespace snowbridge::content
