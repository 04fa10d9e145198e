#pragma once
// The canvas as data: every UI element of every canvas with its path, whether it shows, its box in
// screen pixels, its text and whether it takes presses. Tests and input scripts find controls on screen
// through it, in the same pixels as the input script's pointer lines (x right, y up from the bottom-left
// corner), so a script can press the centre of what a dump shows.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace snowbridge {

// {"time": s, "screen": [w, h], "language": code, "nodes": [{"path", "active", "rect", "text"?,
// "interactable"?, "fill"?}]}, canvases in drawing order, each tree depth first; "fill" is the fill
// amount of an image that fills (a progress bar).
nlohmann::ordered_json DumpUi(engine::Engine& engine, const std::string& language);

// A UI element by its path from the canvas root ("Canvas/PanelHome/BtnStart"), or by the end of its path
// ("PanelHome/BtnStart", "BtnStart"). Among several matches an active one wins, then the first drawn.
engine::GameObject* FindUiElement(std::string_view path);

// The path of a UI element from its canvas root.
std::string UiPathOf(const engine::GameObject& object);

}  // namespace snowbridge
