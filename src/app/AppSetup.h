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
    std::unique_ptr<PrefsLock> lock;  // Held for as long as the engine lives.
    std::shared_ptr<const content::GameContent> content;
    std::unique_ptr<engine::Engine> engine;  // Empty when the start failed (the reason is on stderr).
};

// Creates the data folder, loads the content, takes the folder's lock (a run without it reads the
// store and never writes), sets the services (analytics in the data folder unless --analytics, the
// remote configuration from --remote-config or `configDir`/remote-config.json), makes the engine
// (preferences in the data folder, the device's screen and network from the options), writes the level
// asked for, registers the scenes and loads the first one.
GameStart StartGame(const Options& options, const std::filesystem::path& dataDir,
                    const std::filesystem::path& configDir, std::unique_ptr<engine::HeadlessDevice> device);

}  // namespace snowbridge::app
