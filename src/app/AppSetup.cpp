#include "app/AppSetup.h"

#include <cstdio>
#include <cstdlib>

#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/data/DataError.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefsStore.h"

namespace snowbridge::app {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "snowbridge";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "snowbridge";
    return std::filesystem::current_path() / ".snowbridge";
}

GameStart StartGame(const Options& o, const std::filesystem::path& dir,
                    std::unique_ptr<engine::HeadlessDevice> device) {
    GameStart start;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "error: cannot create the data folder %s: %s\n", dir.c_str(),
                     ec.message().c_str());
        return start;
    }
    try {
        start.content = content::GameContent::Load(content::DefaultAssetsDir());
    } catch (const engine::data::DataError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return start;
    }

    engine::EngineConfig config;
    config.seed = o.seed;
    config.prefsPath = (dir / "prefs.json").string();
    config.echoLog = false;
    device->setScreenSize(o.width, o.height);
    if (o.offline) device->forceReachability(engine::NetworkReachability::NotReachable);
    config.device = std::move(device);
    start.engine = std::make_unique<engine::Engine>(std::move(config));
    engine::Engine& engine = *start.engine;
    // Only errors reach the terminal; the rest of the log is for tests and debugging.
    engine.log().setListener([](const engine::Log::Entry& e) {
        if (e.level == engine::Log::Level::Error) std::fprintf(stderr, "error: %s\n", e.text.c_str());
    });
    if (o.level) engine::PlayerPrefs::SetInt("Level", *o.level);
    content::RegisterScenes(engine, start.content);
    engine.scenes().LoadSceneNow(0);
    return start;
}

}  // namespace snowbridge::app
