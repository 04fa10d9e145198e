#pragma once
// WebPage: the calls between the game and the page around its canvas (web/page.js): the canvas's size,
// the phone's keyboard for the name field, the game's state for the page to read, and the copy of the
// data folder in the browser's persistent storage.
#include <string>

namespace platform::web {

// Where the page keeps the preference store; mounted on IndexedDB and read back before the game starts.
inline constexpr const char* kDataFolder = "/data";

// The canvas's size on the page, in CSS pixels.
void CanvasCssSize(int& width, int& height);
// Shows the phone's keyboard (a hidden text field takes focus) or hides it.
void SetTextInput(bool on);
// What the page reads as window.snowbridge.state, a JSON text.
void ReportState(const std::string& json);
// Copies the data folder to IndexedDB; a call while a copy is under way is copied after it.
void SyncStorage();

}  // namespace platform::web
