#include "app/App.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CourseDump.h"
#include "app/Options.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/data/DataError.h"
#include "engine/prefs/PrefsStore.h"
#include "game/GameManager.h"

namespace snowbridge::app {

namespace {

// The user's data folder: $XDG_DATA_HOME/snowbridge, else ~/.local/share/snowbridge.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "snowbridge";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "snowbridge";
    return std::filesystem::current_path() / ".snowbridge";
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    f.close();
    if (!f) {
        std::fprintf(stderr, "error: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

int Run(const Options& o) {
    std::filesystem::path dir = o.prefsDir.empty() ? DefaultDataDir() : std::filesystem::path(o.prefsDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "error: cannot create the data folder %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    std::shared_ptr<const content::GameContent> content;
    try {
        content = content::GameContent::Load(content::DefaultAssetsDir());
    } catch (const engine::data::DataError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }

    engine::EngineConfig config;
    config.seed = o.seed;
    config.prefsPath = (dir / "prefs.json").string();
    config.echoLog = false;
    engine::Engine engine(std::move(config));
    // Only errors reach the terminal; the rest of the log is for tests and debugging.
    engine.log().setListener([](const engine::Log::Entry& e) {
        if (e.level == engine::Log::Level::Error) std::fprintf(stderr, "error: %s\n", e.text.c_str());
    });
    if (o.level) engine::PlayerPrefs::SetInt("Level", *o.level);
    content::RegisterScenes(engine, content);
    engine.scenes().LoadSceneNow(0);

    if (!o.dumpCourse.empty()) {
        // Frames until the game controller has built the course and marked itself set up.
        for (int i = 0; i < 600 && !(GameManager::ins && GameManager::ins->isSetupDone); ++i) engine.Step();
        if (!GameManager::ins || !GameManager::ins->isSetupDone) {
            std::fprintf(stderr, "error: the course was not built\n");
            return 1;
        }
        const int level = GameManager::ins->level;
        engine.Quit();
        return WriteFile(o.dumpCourse, DumpCourse(level).dump(2) + "\n") ? 0 : 1;
    }

    std::int64_t frames = 0;
    if (o.frames)
        frames = *o.frames;
    else if (o.seconds)
        frames = std::llround(*o.seconds / static_cast<double>(engine::Engine::kHeadlessStep));
    else
        frames = std::llround(10.0 / static_cast<double>(engine::Engine::kHeadlessStep));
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
    if (!o.headless && o.dumpCourse.empty())
        std::fputs("The game window is not part of this build yet; running headless.\n", stdout);
    return Run(o);
}

}  // namespace snowbridge::app
