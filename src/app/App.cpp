#include "app/App.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/CourseDump.h"
#include "app/DataDir.h"
#include "app/FrameStatistics.h"
#include "app/GameState.h"
#include "app/Options.h"
#include "app/RaceRun.h"
#include "app/RunSeed.h"
#include "app/Scripts.h"
#include "app/Simulate.h"
#include "app/WindowRun.h"
#include "devtools/FrameRateReadout.h"
#include "devtools/UiDump.h"
#include "engine/core/Engine.h"
#include "engine/core/FatalSave.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/PrefsStore.h"
#include "game/GameManager.h"
#include "i18n/GameLanguage.h"
#include "platform/DesktopDevice.h"
#include "platform/Locale.h"

namespace snowbridge::app {

namespace {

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

// The language the screens show, as a language code.
std::string CurrentLanguageCode() {
    const GameLanguage* language = GameLanguage::Instance();
    return language ? language->crr_lang_code : "";
}

// The longest a headless run goes on when no --seconds or --frames is given.
constexpr double kLongestRun = 600.0;

int Run(const Options& o) {
    std::string noDir;
    const std::filesystem::path dir =
        o.prefsDir.empty() ? DataDir::Default(noDir) : std::filesystem::path(o.prefsDir);
    if (dir.empty()) return std::fprintf(stderr, "error: %s\n", noDir.c_str()), 1;
    // A window asks the machine whether it is online; a headless run keeps to set facts, so the same
    // command plays the same anywhere.
    std::unique_ptr<engine::HeadlessDevice> device =
        o.headless ? std::make_unique<engine::HeadlessDevice>() : std::make_unique<platform::DesktopDevice>();
    device->language = platform::SystemLanguage();
    GameStart start = StartGame(o, dir, std::move(device));
    if (!start.engine) return 1;
    engine::Engine& engine = *start.engine;

    if (!o.dumpCourse.empty()) {
        // Frames until the loading screen has loaded the game scene and its controller has built the
        // course and marked itself set up.
        for (int i = 0;
             i < 60 * 60 && !(GameManager::ins && GameManager::ins->isSetupDone) && !engine.quitRequested();
             ++i)
            engine.Step();
        if (!GameManager::ins || !GameManager::ins->isSetupDone) {
            std::fprintf(
                stderr, "error: the course was not built%s\n",
                engine.device().isOnline() ? "" : " (the device is offline, so the game scene never loads)");
            return 1;
        }
        const int level = GameManager::ins->level;
        engine.Quit();
        return WriteFile(o.dumpCourse, DumpCourse(level).dump(2) + "\n") ? 0 : 1;
    }

    RunSetup setup;
    setup.seed = o.seed;
    setup.autoplay = o.autoplay;
    setup.script = o.script;
    const bool limited = o.frames || o.seconds;
    setup.frameLimit = o.frames ? *o.frames
                                : std::llround((o.seconds ? *o.seconds : kLongestRun) /
                                               static_cast<double>(engine::Engine::kHeadlessStep));
    const bool inWindow = !o.headless || !o.screenshot.empty();
    // Unlimited, a headless run (or a run for one picture) ends with its first race; a window plays on
    // until it is closed.
    setup.stopAfterRaces = !limited && !o.screenshotAt && (!inWindow || !o.screenshot.empty()) ? 1 : 0;
    if (inWindow && !limited && !o.screenshotAt && o.screenshot.empty()) setup.frameLimit = INT64_MAX;

    bool dumped = false;
    bool dumpFailed = false;
    auto dumpUi = [&] {
        if (o.dumpUi.empty() || dumped) return;
        dumped = true;
        if (!WriteFile(o.dumpUi, DumpUi(engine, CurrentLanguageCode()).dump(2) + "\n")) dumpFailed = true;
    };
    FrameStatistics stats;
    // Wraps the run's own hooks, so the figures count every frame it plays.
    auto countFrames = [&stats, &o, &engine](RunSetup& s) {
        if (!o.stats) return;
        s.beforeFirstFrame = [&stats] { stats.Begin(); };
        s.afterFrame = [&stats, &engine, inner = s.afterFrame] {
            stats.FrameEnded();
            if (!stats.loadingEnded()) {
                if (stats.frames() == 1) stats.FirstFrameAfter(SecondsSinceProgramStart());
                if (ReadGameState(engine).screen != "loading") stats.LoadingEnded();
            }
            return inner ? inner() : true;
        };
        s.drawn = [&stats](int draws, std::int64_t triangles) { stats.Drawn(draws, triangles); };
    };
    RaceSummary summary;
    if (inWindow) {
        countFrames(setup);
        FrameRateReadout::Build(engine.scenes().activeScene());
        if (const int code = RunInWindow(engine, o, setup, summary, dumpUi); code != 0) return code;
    } else {
        if (o.screenshotAt)
            setup.afterFrame = [&] {
                if (engine.clock().unscaledTime + 1e-6 < *o.screenshotAt) return true;
                dumpUi();
                return false;
            };
        countFrames(setup);
        try {
            summary = PlayRun(engine, setup);
        } catch (const engine::InputScriptError& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            return 1;
        }
    }
    dumpUi();
    engine.Quit();
    if (summary.racesEnded == 0)
        std::printf("level %d: no race ended in %.1f s; gold %d\n", summary.level + 1,
                    engine.clock().unscaledTime, summary.goldAfter);
    else
        std::printf("level %d: %s after %.1f s; gold %d -> %d\n", summary.level + 1,
                    *summary.winner == 0 ? "the player won" : "a computer racer won", summary.raceSeconds,
                    summary.goldBefore, summary.goldAfter);
    if (o.stats) std::fputs(stats.Report().c_str(), stdout);
    if (!o.summaryJson.empty() && !WriteFile(o.summaryJson, summary.ToJson().dump(2) + "\n")) return 1;
    if (!inWindow && engine.prefs().unsaved()) {
        // A script or a test reading the exit code must not take an unsaved win for a saved one.
        std::fprintf(stderr, "error: the last save failed; %s does not hold this run's progress\n",
                     engine.prefs().path().c_str());
        return 1;
    }
    return dumpFailed ? 1 : 0;
}

}  // namespace

int Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "snowbridge: %s\n", parsed.error.c_str());
        return 2;
    }
    for (const std::string& line : parsed.clamped) std::fprintf(stderr, "error: %s\n", line.c_str());
    Options& o = parsed.options;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    o.seed = ChooseSeed(o, EntropySeed, [](std::uint64_t seed) {
        std::printf("seed %llu (play this race again with --seed %llu)\n",
                    static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
        std::fflush(stdout);
    });
    engine::FatalSave::Install();
    try {
        if (o.simulate.racesPerLevel > 0) return Simulate(o, Run);
        return Run(o);
    } catch (const std::exception& e) {
        // The engine is gone by now, and its store was written as it went.
        std::fprintf(stderr, "error: fatal: %s\n", e.what());
        return 1;
    }
}

}  // namespace snowbridge::app
