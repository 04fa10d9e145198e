#include "app/App.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Engine.h"

namespace snowbridge::app {

namespace {

// The user's data folder: $XDG_DATA_HOME/snowbridge, else ~/.local/share/snowbridge.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "snowbridge";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "snowbridge";
    return std::filesystem::current_path() / ".snowbridge";
}

int RunHeadless(const Options& o) {
    std::filesystem::path dir = o.prefsDir.empty() ? DefaultDataDir() : std::filesystem::path(o.prefsDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "error: cannot create the data folder %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    engine::EngineConfig config;
    config.seed = o.seed;
    config.prefsPath = (dir / "prefs.json").string();
    engine::Engine engine(std::move(config));

    std::int64_t frames = 0;
    if (o.frames) frames = *o.frames;
    else if (o.seconds) frames = std::llround(*o.seconds / static_cast<double>(engine::Engine::kHeadlessStep));
    else frames = std::llround(10.0 / static_cast<double>(engine::Engine::kHeadlessStep));
    for (std::int64_t i = 0; i < frames && !engine.quitRequested(); ++i) engine.Step(engine::Engine::kHeadlessStep);
    engine.Quit();
    std::printf("ran %lld frames (%.2f s of game time)\n", static_cast<long long>(engine.clock().frameCount),
                engine.clock().time);
    return 0;
}

}  // namespace

int Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "snowbridge: %s\n", parsed.error.c_str());
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (!o.headless)
        std::fputs("The game window is not part of this build yet; running headless.\n", stdout);
    return RunHeadless(o);
}

}  // namespace snowbridge::app
