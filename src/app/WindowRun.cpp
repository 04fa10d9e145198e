#include "app/WindowRun.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/FramePacer.h"
#include "app/GameState.h"
#include "app/LoadingWarmUp.h"
#include "app/SoundsAhead.h"
#include "app/WindowRunTrace.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScriptError.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/FreedMemory.h"
#include "platform/GlRenderer.h"
#include "platform/RenderScale.h"
#include "platform/Screenshot.h"
#include "platform/SdlAudioOutput.h"
#include "platform/TextLayout.h"
#include "platform/UiBuilder.h"
#include "platform/Window.h"
#include "platform/WorldLabels.h"
#include "ui/Panel_Loading.h"

namespace snowbridge::app {

namespace {
constexpr double kFrameCap = 1.0 / 60.0;
constexpr int kPrepareEveryFrames = 20;
// What a loading frame spends making ahead before it leaves the rest to the next (a text it has begun
// is finished first).
constexpr double kPrepareSliceSeconds = 0.005;

std::future<std::unique_ptr<platform::TextLayout>> OpenFonts() {
    auto open = [] { return std::make_unique<platform::TextLayout>(); };
#ifdef __EMSCRIPTEN__
    // A browser page has no threads here.
    return std::async(std::launch::deferred, open);
#else
    return std::async(std::launch::async, open);
#endif
}
}  // namespace

int RunInWindow(engine::Engine& engine, const Options& o, RunSetup setup, RaceSummary& summary,
                const std::function<void()>& atShot) {
    const bool capture = !o.screenshot.empty();
    const bool forAPerson = !capture && !setup.autoplay && setup.script.empty();
    if (forAPerson && !o.headless && !platform::Window::HasDisplay()) {
        // Nobody could see the window or press start: say so instead of waiting for ever.
        std::fprintf(stderr,
                     "error: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "try --headless --autoplay, or --screenshot FILE.png to render offscreen\n");
        return 1;
    }
    platform::Window::PreferOffscreenWithoutDisplay(o.headless);
    platform::KeepFreedMemoryForReuse();
    platform::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.hidden = o.headless;
    wo.vsync = !capture;
    std::string error;
    std::unique_ptr<platform::Window> window = platform::Window::Open(wo, error);
    if (!window) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 1;
    }
    // A save at the end of a frame goes to a thread of its own: a busy disk's flush would hold the frame.
    if (!capture) engine.prefs().setWriteInBackground(true);
    // The sounds are written while the loading screen shows, not on the sound thread as each first plays;
    // from the first frame on, so they do not hold it up on a machine with a core or two (a screenshot's
    // few frames have no time to lose to them).
    std::optional<SoundsAhead> soundsAhead;
    // The fonts are found and opened while the renderer makes its programs.
    std::future<std::unique_ptr<platform::TextLayout>> text = OpenFonts();
    std::unique_ptr<platform::GlRenderer> renderer;
    try {
        renderer = std::make_unique<platform::GlRenderer>();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }

    // Sound out of the speakers for as long as the window is open. The device opens once the first
    // frame is out; what plays before it answers waits for it.
    engine::Audio::SetOutput(engine::SdlAudioOutput::Unopened());
    const char* askedDriver = std::getenv("SDL_AUDIODRIVER");
    const bool askedForSilence = askedDriver && std::string(askedDriver) == "dummy";
    bool soundSettled = false;
    auto settleSound = [&] {
        auto* speakers = dynamic_cast<engine::SdlAudioOutput*>(engine::Audio::Output());
        if (!speakers) return;
        speakers->OpenInBackground();
        if (!speakers->Settle()) return;
        soundSettled = true;
        if (forAPerson && speakers->isDummy() && !askedForSilence)
            std::fprintf(stderr, "note: no sound device found; the game plays without sound\n");
    };
    platform::UiBuilder uiBuilder;
    uiBuilder.UseText(text.get());
    platform::WorldLabels labels;
    platform::UiDrawList ui;
    auto buildUi = [&] {
        ui.quads.clear();
        uiBuilder.Build(ui);
        labels.Prepend(engine, window->drawableWidth(), window->drawableHeight(), ui);
    };

    bool shotTaken = false;
    bool shotFailed = false;
    auto takeShot = [&] {
        const platform::Screenshot shot =
            platform::Screenshot::Capture(window->drawableWidth(), window->drawableHeight());
        std::string why;
        if (!shot.WritePng(o.screenshot, why)) {
            std::fprintf(stderr, "error: %s\n", why.c_str());
            shotFailed = true;
        }
        shotTaken = true;
    };
    // Screenshots keep the scale they are given (full by default), so the same command gives the same
    // picture; a window picks it from its frame times.
    std::optional<double> last;
    int loadingFrames = 0;
    bool preparing = false;            // Making ahead, on from the frame before.
    std::uint64_t drawnAheadWith = 0;  // The registry's membership when the world was last drawn ahead.
    platform::UiDrawList prepared;
    const bool swapWaits = window->swapWaitsForDisplay();
    // Where no display holds the swap to its refresh, the wait for the frame's turn comes just before the
    // picture goes out, once it is drawn: pictures then go out evenly 1/60 s apart however the work
    // before them varies, rather than each one late by what its own work took over the last one's.
    const bool paceAtSwap = !capture && !window->swapPacesFrames();
    FramePacer pacer(kFrameCap, &platform::Window::Now, &platform::Window::Sleep);
    platform::RenderScale scale(capture ? std::optional<float>(o.renderScale.value_or(1.f)) : o.renderScale);
    // Off unless a developer asks for it; each lap is then one test of a null pointer.
    const std::unique_ptr<WindowRunTrace> trace = capture ? nullptr : WindowRunTrace::FromEnvironment();
    if (trace)
        std::fprintf(stderr, "frame trace: the swap %s for the display; frames are paced %s\n",
                     swapWaits ? "waits" : "does not wait", paceAtSwap ? "at the swap" : "before the step");
    auto lap = [&trace](WindowRunTrace::Phase phase) {
        if (trace) trace->Lap(phase, platform::Window::Now());
    };
    using Phase = WindowRunTrace::Phase;
    engine.setRenderHook([&] {
        lap(Phase::Step);
        if (!window->PumpEvents(engine)) return;
        lap(Phase::Events);
        // While the loading bar fills, what the home screen and the race will need is made ahead (the
        // glyphs of every text of the language and of the racers' names too, the world's first draws
        // in each picture it goes to), a few times so what loads meanwhile is caught too; before the
        // frame's own drawing, which covers it.
        const Panel_Loading* loading = Panel_Loading::Instance();
        if (loading && !loading->isLoadingDone) {
            ++loadingFrames;
            if (loadingFrames % kPrepareEveryFrames == 0) preparing = true;
            if (preparing) {
                // A slice of it a frame, so the bar keeps moving while a whole scene's texts are made (a
                // screenshot makes it all at once, the same on every run).
                const double until = platform::Window::Now() + kPrepareSliceSeconds;
                const auto outOfTime = [until] { return platform::Window::Now() >= until; };
                preparing = !PrepareAhead(engine, uiBuilder, labels, prepared,
                                          capture ? std::function<bool()>{} : outOfTime);
                renderer->Prepare(engine, &prepared);
            } else if (loadingFrames % kPrepareEveryFrames == kPrepareEveryFrames / 2 &&
                       engine.registry().membership() != drawnAheadWith) {
                // Half-way between, so no one frame of the loading screen pays for both; again only once
                // more has loaded, since the world's first draws are what it is for.
                DrawWorldAhead(engine, *renderer, window->drawableWidth(), window->drawableHeight());
                drawnAheadWith = engine.registry().membership();
            }
        }
        lap(Phase::Prepare);
        buildUi();
        lap(Phase::Ui);
        renderer->setRenderScale(scale.scale());
        renderer->Render(engine, window->drawableWidth(), window->drawableHeight(), &ui);
        lap(Phase::Submit);
        if (setup.drawn) setup.drawn(renderer->lastFrame().drawCalls, renderer->lastFrame().triangles);
        if (capture && o.screenshotAt && !shotTaken &&
            engine.clock().unscaledTime + 1e-6 >= *o.screenshotAt) {
            takeShot();
            if (atShot) atShot();
            engine.Quit();
        }
        // What the frame cost, from the end of the wait before it: its step and its drawing, to when the
        // drawing is done (finished here, or by a swap that does not wait for the display).
        const double drawn = platform::Window::Now();
        double finished = drawn;
        if (paceAtSwap || trace) {
            // The driver's share apart from the present's; a swap would wait for it anyway.
            renderer->Finish();
            finished = platform::Window::Now();
            lap(Phase::Finish);
        }
        if (paceAtSwap) {
            pacer.Wait();
            lap(Phase::Wait);
        }
        window->SwapBuffers();
        // A frame finished here before its wait was drawn by then, even where the swap is said to wait
        // for the display: a software GL on X11 draws on the processor, and that is the cost to judge.
        const double end = paceAtSwap ? finished : swapWaits ? drawn : platform::Window::Now();
        if (last) scale.AddFrame((end - *last) * 1000.0);
        if (trace) {
            lap(Phase::Swap);
            trace->Note(ReadGameState(engine).screen, scale.scale());
            lap(Phase::Trace);
        }
        if (!soundSettled) settleSound();
        if (!soundsAhead && !capture) soundsAhead.emplace(SoundsAhead::GameClips());
    });
    // Screenshots step the fixed headless frame, so the same command gives the same picture; the window
    // follows the real clock, waiting out the rest of each 1/60 s (here, or before the swap). The first
    // frame goes out at once: the clock starts with it, not when the window opened.
    if (!capture)
        setup.frameSeconds = [&last, &trace, &pacer, paceAtSwap] {
            const double now = platform::Window::Now();
            if (trace) trace->BeginFrame(now);
            const double dt = !paceAtSwap ? pacer.Wait() : last ? now - *last : kFrameCap;
            last = platform::Window::Now();
            if (trace) trace->Lap(WindowRunTrace::Phase::Wait, *last);
            return static_cast<float>(std::min(dt, 1.0 / 3.0));
        };

    int code = 0;
    try {
        summary = PlayRun(engine, setup);
    } catch (const engine::InputScriptError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        code = 1;
    }
    if (capture && !shotTaken) {
        // The frame as it stands after the last step.
        buildUi();
        renderer->Render(engine, window->drawableWidth(), window->drawableHeight(), &ui);
        takeShot();
    }
    engine.setRenderHook({});
    engine.prefs().setWriteInBackground(false);
    if (trace) {
        trace->BeginFrame(platform::Window::Now());
        trace->Write();
    }
    engine::Audio::SetOutput(nullptr);
    return code != 0 ? code : (shotFailed ? 1 : 0);
}

}  // namespace snowbridge::app
