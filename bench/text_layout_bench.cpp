// Cost of building the UI draw list each frame for a canvas of 1 to 64 labels (twelve characters
// each, Latin and Chinese mixed) once their glyphs are in the atlas, and of laying out one label
// whose glyphs are new at every size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "platform/TextLayout.h"
#include "platform/UiBuilder.h"
#include "ui/UiWidgets.h"

namespace {

void BM_UiBuildTexts(benchmark::State& state) {
    engine::EngineConfig cfg;
    cfg.echoLog = false;
    engine::Engine engine{std::move(cfg)};
    engine::GameObject& canvas = snowbridge::widgets::Canvas(engine.scenes().activeScene(), "C", 0, true);
    for (int i = 0; i < state.range(0); ++i)
        snowbridge::widgets::Label(canvas, "T", {0.5f, 0.5f}, {900.f, 80.f},
                                   {0.f, static_cast<float>(i * 20)},
                                   "关卡 " + std::to_string(1000 + i) + " Gold", 60.f);
    platform::UiBuilder builder;
    platform::UiDrawList list;
    builder.Build(list);
    for (auto _ : state) {
        builder.Build(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_UiBuildTexts)->RangeMultiplier(4)->Range(1, 64);

void BM_LayoutNewGlyphs(benchmark::State& state) {
    auto layout = std::make_unique<platform::TextLayout>();
    int size = 8;
    for (auto _ : state) {
        // A size not seen before, so every glyph is rasterised and packed.
        benchmark::DoNotOptimize(layout->Layout("关卡 12 Gold", size).glyphs.data());
        if (++size > 120) {
            state.PauseTiming();
            layout = std::make_unique<platform::TextLayout>();
            size = 8;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_LayoutNewGlyphs);

}  // namespace
