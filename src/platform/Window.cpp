#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/core/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/InputField.h"
#include "platform/Gl.h"
#include "platform/Multisampling.h"
#include "platform/RasterThreads.h"

namespace platform {

namespace {
struct VideoSystem {
    VideoSystem() = default;
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct ContextDeleter {
    void operator()(void* c) const { SDL_GL_DeleteContext(c); }
};
}  // namespace

// Declared in the order they are made, so they go away context first, then window, then SDL's video.
struct Window::Impl {
    VideoSystem video;
    std::unique_ptr<SDL_Window, WindowDeleter> windowOwner;
    std::unique_ptr<void, ContextDeleter> contextOwner;
    SDL_Window* window = nullptr;  // Borrowed from windowOwner.
    int samples = 0;               // Multisamples of the picture; 0 for none.
    bool software = false;         // The picture is drawn on the processor (llvmpipe and the like).

    // Window units to drawable pixels, y flipped so that 0 is the bottom edge.
    engine::Vec2 ToPixels(float x, float y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        const float sx = static_cast<float>(dw) / static_cast<float>(ww > 0 ? ww : 1);
        const float sy = static_cast<float>(dh) / static_cast<float>(wh > 0 ? wh : 1);
        return {x * sx, static_cast<float>(dh) - y * sy};
    }
    // The game reads the screen's shape from the device, so it learns the drawable size from here.
    void TellDevice(engine::Engine& engine) const {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        if (dw > 0 && dh > 0) engine.device().setScreenSize(dw, dh);
    }
#ifdef __EMSCRIPTEN__
    // The page lays the canvas out (the whole window); the window takes its size in CSS pixels, and
    // SDL gives the canvas that many times the device pixel ratio, so rotating the phone or zooming
    // the page gives a sharp picture of the new shape.
    void FollowCanvas() const {
        double cssW = 0.0, cssH = 0.0;
        if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) return;
        const int w = std::max(1, static_cast<int>(std::lround(cssW)));
        const int h = std::max(1, static_cast<int>(std::lround(cssH)));
        const double ratio = emscripten_get_device_pixel_ratio();
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        emscripten_get_canvas_element_size("#canvas", &pw, &ph);
        if (w != ww || h != wh || pw != static_cast<int>(w * ratio) || ph != static_cast<int>(h * ratio))
            SDL_SetWindowSize(window, w, h);
    }
#endif
    engine::Vec2 FingerToPixels(float nx, float ny) const {
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return {nx * static_cast<float>(dw), (1.f - ny) * static_cast<float>(dh)};
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

bool Window::HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void Window::PreferOffscreenWithoutDisplay(bool force) {
    if (force || !HasDisplay()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
#ifdef __EMSCRIPTEN__
    // Typing reaches the game through the page's own text field; SDL listening to the whole page would
    // see every key a second time (and keep the browser's own keys from the browser).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();  // From here on it shuts the video system down again.
#ifdef __EMSCRIPTEN__
    // WebGL2 is OpenGL ES 3.0; the page sizes the canvas to the screen itself.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    impl->windowOwner.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, options.width, options.height, flags));
    impl->window = impl->windowOwner.get();
    if (!impl->window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    impl->contextOwner.reset(SDL_GL_CreateContext(impl->window));
    if (!impl->contextOwner) {
        error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->contextOwner.get());
#ifndef __EMSCRIPTEN__
    // Smooth edges where a graphics card draws: the renderer is known only once a context exists, so
    // the window is made again with samples, and kept as it was should that fail.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    impl->software = IsSoftwareRenderer(renderer ? renderer : "");
    // Its workers came with the context; on a small machine each keeps a core so none waits.
    if (impl->software) SpreadRasterThreads();
    if (!impl->software) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, kMultisamples);
        std::unique_ptr<SDL_Window, WindowDeleter> smooth(
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags));
        std::unique_ptr<void, ContextDeleter> smoothContext(smooth ? SDL_GL_CreateContext(smooth.get())
                                                                   : nullptr);
        if (smoothContext) {
            impl->contextOwner = std::move(smoothContext);
            impl->windowOwner = std::move(smooth);
            impl->window = impl->windowOwner.get();
            impl->samples = kMultisamples;
        }
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        SDL_GL_MakeCurrent(impl->window, impl->contextOwner.get());
    }
#endif
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    if (engine::Engine::HasCurrent()) impl->TellDevice(engine::Engine::Current());
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

int Window::multisamples() const {
    return impl_->samples;
}

bool Window::PumpEvents(engine::Engine& engine) {
#ifdef __EMSCRIPTEN__
    impl_->FollowCanvas();
#endif
    impl_->TellDevice(engine);
    engine::PointerInput& input = engine.input();
    const bool editing = engine::InputField::focused() != nullptr;
    if (editing != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (editing)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_TEXTINPUT:
                if (engine::InputField::focused()) engine::InputField::TypeText(e.text.text);
                break;
            case SDL_KEYDOWN:
                if (!engine::InputField::focused()) break;
                switch (e.key.keysym.sym) {
                    case SDLK_BACKSPACE:
                        engine::InputField::Backspace();
                        break;
                    case SDLK_DELETE:
                        engine::InputField::Delete();
                        break;
                    case SDLK_LEFT:
                        engine::InputField::MoveCaret(-1);
                        break;
                    case SDLK_RIGHT:
                        engine::InputField::MoveCaret(1);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        engine::InputField::Submit();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_QUIT:
                if (open) engine.Quit();
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touch screens also send made-up mouse events; the fingers are handled on their own.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input.MouseDown(
                        impl_->ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                else
                    input.MouseUp(
                        impl_->ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.MouseMove(
                    impl_->ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const int finger = static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
                const engine::Vec2 p = impl_->FingerToPixels(e.tfinger.x, e.tfinger.y);
                if (e.type == SDL_FINGERDOWN)
                    input.TouchDown(finger, p);
                else if (e.type == SDL_FINGERUP)
                    input.TouchUp(finger, p);
                else
                    input.TouchMove(finger, p);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine.SetFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        engine.SetFocused(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        engine.SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        engine.SetPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                engine.SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine.SetPaused(false);
                break;
            default:
                break;
        }
    }
    return open;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}

bool Window::swapWaitsForDisplay() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return SDL_GL_GetSwapInterval() != 0 && !(driver && std::string(driver) == "offscreen");
}

bool Window::swapPacesFrames() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return swapWaitsForDisplay() && !(impl_->software && driver && std::string(driver) == "x11");
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

double Window::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::Sleep(double seconds) {
#ifdef __EMSCRIPTEN__
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
#else
    // To the microsecond: whole milliseconds would end a frame up to one early.
    if (seconds > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    else
        std::this_thread::yield();
#endif
}

}  // namespace platform
