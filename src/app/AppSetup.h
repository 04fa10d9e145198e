#pragma once
// What every way of running the game does before its first frame, the desktop's and the browser's
// alike: the data folder, the content, the engine with its device, the scenes and the first scene.
#include <filesystem>
#include <memory>

#include "app/Options.h"

namespace engine {
class Engine;
class HeadlessDevice;
}  // namespace engine

namespace snowbridge::content {
struct GameContent;
}

namespace snowbridge::app {

// $XDG_DATA_HOME/snowbridge, else ~/.local/share/snowbridge.
std::filesystem::path DefaultDataDir();

struct GameStart {
    std::shared_ptr<const content::GameContent> content;
    std::unique_ptr<engine::Engine> engine;  // Empty when the start failed (the reason is on stderr).
};

// Creates the data folder, loads the content, makes the engine (preferences in the data folder, the
// device's screen and network from the options), writes the level asked for, registers the scenes and
// loads the first one.
GameStart StartGame(const Options& options, const std::filesystem::path& dataDir,
                    std::unique_ptr<engine::HeadlessDevice> device);

}  // namespace snowbridge::app
