#pragma once
// The game in a browser page: the window is the page's canvas (WebGL2), and the browser calls one
// frame at a time, one Engine::Step per animation frame, nothing blocking in between.
#include "app/AppSetup.h"

namespace snowbridge::app {

// Takes the started game and hands it to the browser's animation frames; returns once the first frame
// is scheduled. On failure says why on stderr and returns false.
bool RunInBrowser(GameStart start);

}  // namespace snowbridge::app
