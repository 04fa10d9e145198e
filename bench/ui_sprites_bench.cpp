// Cost of building the UI draw list each frame for a canvas of 1 to 64 buttons (a rounded face with
// its lip, nine quads each, and a two-character label), once their textures exist; and of making
// every sprite texture from nothing, as the first frame that shows them does.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "platform/UiBuilder.h"
#include "platform/UiSprites.h"
#include "ui/UiWidgets.h"

namespace {

void BM_UiBuildButtons(benchmark::State& state) {
    engine::EngineConfig cfg;
    cfg.echoLog = false;
    engine::Engine engine{std::move(cfg)};
    engine::GameObject& canvas = snowbridge::widgets::Canvas(engine.scenes().activeScene(), "C", 0, true);
    for (int i = 0; i < state.range(0); ++i)
        snowbridge::widgets::Button(canvas, "B", {0.5f, 0.f}, {400.f, 120.f},
                                    {0.f, static_cast<float>(100 + i * 30)}, "开始", {0.3f, 0.8f, 0.2f, 1.f});
    platform::UiBuilder builder;
    platform::UiDrawList list;
    builder.Build(list);
    for (auto _ : state) {
        builder.Build(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_UiBuildButtons)->RangeMultiplier(4)->Range(1, 64);

void BM_MakeSpriteTextures(benchmark::State& state) {
    const std::vector<std::pair<std::string, float>> shown{
        {"rounded", 20.f}, {"rounded", 100.f}, {"rounded", 400.f}, {"pill", 400.f}, {"shadow", 300.f},
        {"circle", 40.f},  {"circle", 300.f},  {"ring", 200.f},    {"fade", 100.f}, {"gradient", 100.f}};
    std::vector<platform::UiQuad> out;
    for (auto _ : state) {
        platform::UiSprites sprites;
        out.clear();
        for (const auto& [name, size] : shown) {
            const engine::UiRect r{{0.f, 0.f}, {size, size}};
            sprites.Append(name, r, r, engine::Vec4{1.f}, out);
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MakeSpriteTextures);

}  // namespace
