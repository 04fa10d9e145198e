#pragma once
// What every way of running the game does before its first frame, the desktop's and the browser's
// alike: the data folder and its lock, the content and the services' settings, the engine with its
// device, the scenes and the first scene.
#include <filesystem>
#include <memory>

#include "app/Options.h"
#include "app/PrefsLock.h"

namespace engine {
class Engine;
class HeadlessDevice;
}  // namespace engine

namespace snowbridge::content {
struct GameContent;
}

namespace snowbridge::app {

struct GameStart {
    std::shared_ptr<const content::GameContent> content;
    // Held for as long as the game runs: one running game per data folder.
    std::unique_ptr<PrefsLock> lock;
    std::unique_ptr<engine::Engine> engine;  // Empty when the start failed (the reason is on stderr).
};

// Creates the data folder, takes its lock, loads the content, sets how the services serve this run, makes
// the engine (preferences in the data folder, read-only when another game holds it; the device's screen
// and network from the options), writes the level asked for, registers the scenes and loads the first
// one, with the notice that shows while saving is off.
GameStart StartGame(const Options& options, const std::filesystem::path& dataDir,
                    std::unique_ptr<engine::HeadlessDevice> device);

}  // namespace snowbridge::app
