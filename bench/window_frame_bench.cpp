// One frame of an autoplay race drawn offscreen: the game's step, the renderer and the in-race header,
// finished on the GPU (software GL without a display). Reports the median and the 95th percentile.
// At 540x1170 the 3D view is drawn at full resolution; at the phone's 1080x2340 at the scale the
// game picks from the frame times it measures, as the window does (or at the one given, in percent).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/LoadingWarmUp.h"
#include "content/GameContent.h"
#include "devtools/AutoPilot.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "platform/FreedMemory.h"
#include "platform/GlRenderer.h"
#include "platform/RenderScale.h"
#include "platform/UiBuilder.h"
#include "platform/Window.h"
#include "platform/WorldLabels.h"
#include "ui/Panel_Loading.h"

namespace {

void BM_WindowFrame(benchmark::State& state) {
    platform::Window::PreferOffscreenWithoutDisplay();
    platform::KeepFreedMemoryForReuse();
    platform::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.width = static_cast<int>(state.range(0));
    o.height = static_cast<int>(state.range(1));
    const int percent = static_cast<int>(state.range(2));
    platform::RenderScale scale(percent > 0 ? std::optional<float>(static_cast<float>(percent) / 100.f)
                                            : std::nullopt);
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
    snowbridge::content::RegisterScenes(
        engine, snowbridge::content::GameContent::Load(snowbridge::content::DefaultAssetsDir()));
    engine.scenes().LoadSceneNow(0);
    // The bot taps start once the loading screen has given way to the home screen.
    engine::GameObject& bot = engine.scenes().activeScene().CreateGameObject("AutoPilot");
    bot.AddComponent<snowbridge::AutoPilot>();
    engine::DontDestroyOnLoad(bot);
    // What the loading screen makes ahead, as the window makes it.
    platform::UiDrawList prepared;
    for (int i = 0; i < 600 && !(snowbridge::GameManager::ins && snowbridge::GameManager::ins->isGamePlaying);
         ++i) {
        engine.Step();
        const snowbridge::Panel_Loading* loading = snowbridge::Panel_Loading::Instance();
        if (loading && !loading->isLoadingDone && i % 20 == 19) {
            snowbridge::app::PrepareAhead(engine, ui, labels, prepared);
            renderer.Prepare(engine, &prepared);
        } else if (loading && !loading->isLoadingDone && i % 20 == 9) {
            snowbridge::app::DrawWorldAhead(engine, renderer, window->drawableWidth(),
                                            window->drawableHeight());
        }
    }
    engine.setRenderHook([&] {
        ui.Build(uiList);
        labels.Prepend(engine, window->drawableWidth(), window->drawableHeight(), uiList);
        renderer.setRenderScale(scale.scale());
        renderer.Render(engine, window->drawableWidth(), window->drawableHeight(), &uiList);
        platform::GlRenderer::Finish();
    });
    // Frames in which a glyph atlas changed, so the renderer uploaded it again: none once warm.
    auto atlases = [&] {
        const platform::UiTexturePtr a = ui.glyphTexture(), b = labels.glyphTexture();
        return (a ? a->version : 0) + (b ? b->version : 0);
    };
    int glyphUploads = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        const std::uint64_t before = atlases();
        const auto t0 = std::chrono::steady_clock::now();
        engine.Step();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        scale.AddFrame(ms.back());
        window->SwapBuffers();
        glyphUploads += atlases() != before ? 1 : 0;
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
        state.counters["draws"] = renderer.lastFrame().drawCalls;
        state.counters["scale"] = renderer.renderScale();
        state.counters["glyph_uploads"] = glyphUploads;
    }
    engine.setRenderHook({});
}
// About twenty seconds of a race, frame by frame.
BENCHMARK(BM_WindowFrame)
    ->Args({540, 1170, 100})
    ->Args({1080, 2340, 0})
    ->ArgNames({"w", "h", "scale%"})
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
