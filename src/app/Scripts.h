#pragma once
// Input scripts for --script: the engine's pointer lines plus the game's joystick lines.
#include <string>
#include <string_view>

#include "engine/input/InputScript.h"

namespace snowbridge::app {

// Reads a script file. Beside "pointer" and "touch" lines it knows
//   at T joystick H V      hold the joystick at (H, V), each from -1 to 1, with the finger down
//   at T joystick release  let go
//   at T network off|on    the device loses or regains its network connection
//   at T tap PATH          press and release on the middle of a UI element, by its path as --dump-ui
//                          writes it or the end of that path ("BtnStart")
// Throws engine::InputScriptError naming the file, the line and the field.
engine::InputScript LoadInputScript(const std::string& path);
// The same from a script's text; `source` names it in errors.
engine::InputScript ParseInputScript(std::string_view text, const std::string& source);

}  // namespace snowbridge::app
