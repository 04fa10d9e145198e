// One frame of an autoplay race drawn at 540x1170 offscreen: the game's step, the renderer and the
// in-race header, finished on the GPU (software GL without a display). Reports the median and the
// 95th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "devtools/AutoPilot.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "platform/GlRenderer.h"
#include "platform/UiBuilder.h"
#include "platform/WorldLabels.h"
#include "platform/Window.h"

namespace {

void BM_WindowFrame(benchmark::State& state) {
    platform::Window::PreferOffscreenWithoutDisplay();
    platform::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    auto window = platform::Window::Open(o, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::GlRenderer renderer;
    platform::UiBuilder ui;
    platform::WorldLabels labels;
    platform::UiDrawList uiList;
    engine::EngineConfig cfg;
    cfg.echoLog = false;
    engine::Engine engine{std::move(cfg)};
    snowbridge::content::RegisterScenes(engine, snowbridge::content::GameContent::Load(snowbridge::content::DefaultAssetsDir()));
    engine.scenes().LoadSceneNow(0);
    // The bot taps start once the loading screen has given way to the home screen.
    engine::GameObject& bot = engine.scenes().activeScene().CreateGameObject("AutoPilot");
    bot.AddComponent<snowbridge::AutoPilot>();
    engine::DontDestroyOnLoad(bot);
    for (int i = 0; i < 600 && !(snowbridge::GameManager::ins && snowbridge::GameManager::ins->isGamePlaying); ++i)
        engine.Step();
    engine.setRenderHook([&] {
        ui.Build(uiList);
        labels.Prepend(engine, window->drawableWidth(), window->drawableHeight(), uiList);
        renderer.Render(engine, window->drawableWidth(), window->drawableHeight(), &uiList);
        platform::GlRenderer::Finish();
    });
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Step();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        window->SwapBuffers();
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
        state.counters["draws"] = renderer.lastFrame().drawCalls;
    }
    engine.setRenderHook({});
}
// About twenty seconds of a race, frame by frame.
BENCHMARK(BM_WindowFrame)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace
