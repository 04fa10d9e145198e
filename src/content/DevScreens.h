#pragma once
// The developer tools on the game scene's canvas: the cheat panel, and the home screen's developer
// strip (level buttons and the cheat panel's button) shown only in developer mode.
#include "content/Screens.h"

namespace snowbridge::content {

void BuildDeveloperTools(const Screens& screens);

}  // namespace snowbridge::content
