/*
 * Runs the started game from the browser's animation callback. RunInBrowser builds a BrowserLoop,
 * moves it into the file-level `loop`, then registers two callbacks that reach the state through
 * that pointer: the render hook, which draws, and the main loop, which steps the engine and
 * reports to the page. Frame does not draw by itself; drawing happens when the engine calls the
 * hook.
 */
#include "app/web/BrowserRun.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameState.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/ui/InputField.h"
#include "platform/GlRenderer.h"
#include "platform/SdlAudioOutput.h"
#include "platform/UiBuilder.h"
#include "platform/Window.h"
#include "platform/WorldLabels.h"
#include "platform/web/WebPage.h"

namespace snowbridge::app {

namespace {

// Everything the frames need, kept for as long as the page is open.
struct BrowserLoop {
    GameStart start;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::GlRenderer> renderer;
    platform::UiBuilder uiBuilder;
    platform::WorldLabels labels;
    platform::UiDrawList ui;
    // Negative until the first frame has run, which tells Frame that there is no earlier time to
    // measure from.
    double lastSeconds = -1.0;
    bool editing = false;
    // The state last sent to the page, kept so that an unchanged one is not sent again.
    std::string reported;

    engine::Engine& engine() { return *start.engine; }

    void Draw() {
        window->PumpEvents(engine());
        // The list is reused from frame to frame, so the old quads go before new ones are built.
        ui.quads.clear();
        uiBuilder.Build(ui);
        labels.Prepend(engine(), window->drawableWidth(), window->drawableHeight(), ui);
        renderer->Render(engine(), window->drawableWidth(), window->drawableHeight(), &ui);
        window->SwapBuffers();
    }

    void Frame() {
        // The clock counts milliseconds, the engine steps in seconds. A gap of 0.016 s is stepped
        // as it is, while one of 5 s is cut to a third of a second.
        const double now = emscripten_get_now() / 1000.0;
        // The first frame, and any after the tab slept, take one fixed step rather than the gap.
        const double dt =
            lastSeconds < 0.0 ? engine::Engine::kHeadlessStep : std::min(now - lastSeconds, 1.0 / 3.0);
        lastSeconds = now;
        engine().Step(static_cast<float>(dt));

        const bool wantsText = engine::InputField::focused() != nullptr;
        // The page is told only when focus enters or leaves text fields, not on every frame.
        if (wantsText != editing) platform::web::SetTextInput(wantsText);
        editing = wantsText;
        std::string state = ReadGameState(engine()).ToJson().dump();
        if (state != reported) platform::web::ReportState(state);
        reported = std::move(state);
    }
};

std::unique_ptr<BrowserLoop> loop;

void OnAnimationFrame() {
    loop->Frame();
}

}  // namespace

bool RunInBrowser(GameStart start) {
    auto l = std::make_unique<BrowserLoop>();
    l->start = std::move(start);
    platform::WindowOptions wo;
    platform::web::CanvasCssSize(wo.width, wo.height);
    std::string error;
    l->window = platform::Window::Open(wo, error);
    if (!l->window) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return false;
    }
    try {
        l->renderer = std::make_unique<platform::GlRenderer>();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return false;
    }
    // The browser keeps sound suspended until the player first touches the page (web/page.js resumes it).
    engine::Audio::SetOutput(engine::SdlAudioOutput::Open());
    // The hook and the frame callback both dereference `loop`, so it is filled before either is
    // registered. It also keeps the state alive after this function returns.
    loop = std::move(l);
    loop->engine().setRenderHook([] { loop->Draw(); });
    // A rate of 0 follows the browser's animation frames, and the last 0 lets this call return at
    // once.
    emscripten_set_main_loop(OnAnimationFrame, 0, 0);
    return true;
}

}  // namespace snowbridge::app
