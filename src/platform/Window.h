#pragma once
// Window: the game's SDL2 window with its OpenGL 3.3 core context, and the event pump that turns
// the OS's mouse, touch and window events into the engine's pointer input and device calls.
//
// Pointer positions reach the engine in drawable pixels, origin at the bottom-left, y up.
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace platform {

struct WindowOptions {
    int width = 540;  // Portrait, in window units; high-DPI screens get more drawable pixels.
    int height = 1170;
    std::string title = "Snowbridge";
    bool hidden = false;  // No window on screen (screenshots, tests, benchmarks).
    bool vsync = true;
};

class Window {
  public:
    // Opens the window; on failure returns nullptr and says why in `error`.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // With no display to talk to, renders through SDL's offscreen driver (EGL, software GL) and
    // keeps sound on the dummy driver. Call before Open.
    static void PreferOffscreenWithoutDisplay(bool force = false);
    // True when there is a desktop display to open a window on (X11's DISPLAY or WAYLAND_DISPLAY is set).
    static bool HasDisplay();

    // Handles the events waiting; returns false once the user has asked to close the window (the
    // engine has then been told to quit).
    bool PumpEvents(engine::Engine& engine);
    void SwapBuffers();
    // True when a swap waits for the display's refresh (a real screen with vsync), so its time says
    // nothing about the cost of the frame.
    bool swapWaitsForDisplay() const;
    // True when the swap holds frames to the display's refresh, so the game need not pace them itself;
    // false offscreen and for a software GL on X11, which puts each picture out as soon as it is done
    // whatever the swap interval.
    bool swapPacesFrames() const;

    // Samples per pixel of the picture: none on a software renderer, a few on a graphics card.
    int multisamples() const;
    int drawableWidth() const;
    int drawableHeight() const;

    // Seconds on the OS's monotonic clock, for pacing the loop in real time.
    static double Now();
    // Sleeps about that long (to the microsecond, though the OS may wake it late); 0 or less yields.
    static void Sleep(double seconds);

  private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
