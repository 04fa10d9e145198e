/*
 * Turns the parsed options into a started game, in one pass whose order matters: data folder,
 * content, lock, service settings, engine, level, scenes. A failure before the engine is made
 * returns the partly filled GameStart, so a caller has to test its engine pointer before using it.
 * Whether the lock was won decides if the preference store opens as a guest. The service settings
 * are written into the shared content before the scenes are registered with it.
 */
#include "app/AppSetup.h"

#include <cstdio>
#include <cstdlib>

#include "app/PrefsLock.h"
#include "content/GameContent.h"
#include "devtools/DeveloperMode.h"
#include "engine/core/Engine.h"
#include "engine/data/DataError.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "services/ServiceSettings.h"
#include "services/sdk/RemoteConfigData.h"
#include "ui/StorageNotice.h"

namespace snowbridge::app {

namespace {

// The user's config folder: $XDG_CONFIG_HOME/snowbridge, else ~/.config/snowbridge; empty without either.
std::filesystem::path DefaultConfigDir() {
    // A variable that is set but empty counts as unset, so the search moves on to HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "snowbridge";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "snowbridge";
    return {};
}

}  // namespace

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
    std::shared_ptr<const content::GameContent> content;
    try {
        content = content::GameContent::Load(content::DefaultAssetsDir());
    } catch (const engine::data::DataError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return start;
    }

    start.lock = std::make_unique<PrefsLock>(dir);
    // Losing the lock does not end the start: the run goes on, and prefsGuest below takes the same
    // answer.
    if (!start.lock->held())
        std::fprintf(stderr,
                     "error: another running Snowbridge uses the data folder %s; this run does not save\n",
                     dir.c_str());
    // How this run uses the services: where analytics go, what the remote configuration serves, and
    // whether somebody is at the window to close the ads.
    ServiceSettings& services = *content->services;
    services.analyticsFile =
        o.analytics.empty() ? dir / "analytics.jsonl" : std::filesystem::path(o.analytics);
    const std::filesystem::path configDir = DefaultConfigDir();
    // Joining a name onto an empty path would give a relative path in the current folder, so an
    // empty folder stays empty and the lookup below is skipped.
    const std::filesystem::path userRemote = configDir.empty() ? configDir : configDir / "remote-config.json";
    try {
        // A file named in the options is loaded without first looking for it, while the user's own
        // file is optional and is read only if it is there. The error_code form keeps that check
        // from throwing on an unreadable folder.
        if (!o.remoteConfig.empty())
            services.remoteOverride = sdk::LoadRemoteConfigData(o.remoteConfig);
        else if (std::error_code missing;
                 !userRemote.empty() && std::filesystem::is_regular_file(userRemote, missing))
            services.remoteOverride = sdk::LoadRemoteConfigData(userRemote);
    } catch (const engine::data::DataError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return start;
    }
    const bool unattended = o.headless || o.autoplay || !o.script.empty();
    services.attended = !unattended;
    services.deterministic = unattended;
    start.content = content;

    engine::EngineConfig config;
    config.seed = o.seed;
    config.prefsPath = (dir / "prefs.json").string();
    config.prefsGuest = !start.lock->held();
    config.echoLog = false;
    // A headless run still needs the view when it has to produce a screenshot or a UI dump.
    config.view = !o.headless || !o.screenshot.empty() || !o.dumpUi.empty();
    device->setScreenSize(o.width, o.height);
    if (o.offline) device->forceReachability(engine::NetworkReachability::NotReachable);
    DeveloperMode::SetForRun(o.dev);
    // The screen size and reachability are set above because the device pointer is null after this
    // move.
    config.device = std::move(device);
    start.engine = std::make_unique<engine::Engine>(std::move(config));
    engine::Engine& engine = *start.engine;
    // Only errors reach the terminal; the rest of the log is for tests and debugging.
    engine.log().setListener([](const engine::Log::Entry& e) {
        if (e.level == engine::Log::Level::Error) std::fprintf(stderr, "error: %s\n", e.text.c_str());
    });
    // Stored once the engine exists and before scene 0 loads, so code in the scenes that reads the
    // level finds the requested one.
    if (o.level) engine::PlayerPrefs::SetInt(PlayerPrefKeys::LEVEL, *o.level);
    content::RegisterScenes(engine, start.content);
    engine.scenes().LoadSceneNow(0);
    StorageNotice::Build(engine.scenes().activeScene());
    return start;
}

}  // namespace snowbridge::app
