/*
 * Defines SDL's functions under their own names, so callers use the ordinary SDL header while the
 * real library is opened at run time. The first call to reach a forwarder opens the library
 * through Sdl(), and Resolve then finds that function's address, which the forwarder keeps. If the
 * library or the function is not there, the forwarder returns its fallback value instead. A failed
 * opening is remembered and not tried again.
 */
#include "platform/SdlLibrary.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace platform {
namespace {

std::once_flag gOpenOnce;
// Kept apart from gSdl so that asking whether SDL is loaded neither loads it nor reads gSdl while
// another thread fills it.
std::atomic<bool> gLoaded{false};
SharedLibrary gSdl;

const SharedLibrary& Sdl() {
    // First calls may come from several threads at once; one opens the library and the others wait
    // here until gSdl is filled.
    std::call_once(gOpenOnce, [] {
        gSdl = OpenSharedLibrary(kSdlLibraryName);
        gLoaded = gSdl.handle != nullptr;
    });
    return gSdl;
}

void* Resolve(const char* name) {
    // The lookup goes through the library's own handle, because a global one could find the
    // forwarder of the same name in this program, which would then call itself forever.
    const SharedLibrary& sdl = Sdl();
    return sdl.handle != nullptr ? dlsym(sdl.handle, name) : nullptr;
}

}  // namespace

SharedLibrary OpenSharedLibrary(const char* name) {
    SharedLibrary library;
    // RTLD_NOW makes unresolved functions fail here, with a reason, rather than at some later
    // call. RTLD_LOCAL keeps the library's names out of the global scope.
    library.handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (library.handle == nullptr) {
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* why = dlerror();
        library.error = std::string("cannot load ") + name + ": " + (why != nullptr ? why : "unknown error");
    }
    return library;
}

bool SdlLibraryLoaded() {
    // False both before the first SDL call and after a failed opening.
    return gLoaded;
}

}  // namespace platform

// Each function looks its real one up once; without the library it answers as a failed SDL call would.
#define SB_SDL_FORWARD(ret, name, fallback, params, args)                                     \
    extern "C" ret SDLCALL name params {                                                      \
        static const auto real = reinterpret_cast<decltype(&name)>(platform::Resolve(#name)); \
        if (real == nullptr) return fallback;                                                 \
        return real args;                                                                     \
    }

// The static pointer in each forwarder is set once, even with several threads, and a null result
// is kept as well. Void functions pass an empty fallback, which leaves a plain return.
SB_SDL_FORWARD(int, SDL_InitSubSystem, -1, (Uint32 flags), (flags))
SB_SDL_FORWARD(void, SDL_QuitSubSystem, , (Uint32 flags), (flags))
SB_SDL_FORWARD(SDL_bool, SDL_SetHint, SDL_FALSE, (const char* name, const char* value), (name, value))
SB_SDL_FORWARD(SDL_bool, SDL_SetHintWithPriority, SDL_FALSE,
               (const char* name, const char* value, SDL_HintPriority priority), (name, value, priority))
SB_SDL_FORWARD(SDL_bool, SDL_ResetHint, SDL_FALSE, (const char* name), (name))

SB_SDL_FORWARD(SDL_Window*, SDL_CreateWindow, nullptr,
               (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
SB_SDL_FORWARD(void, SDL_DestroyWindow, , (SDL_Window * window), (window))
SB_SDL_FORWARD(void, SDL_GetWindowSize, , (SDL_Window * window, int* w, int* h), (window, w, h))
SB_SDL_FORWARD(const char*, SDL_GetCurrentVideoDriver, nullptr, (void), ())
SB_SDL_FORWARD(void, SDL_SetWindowSize, , (SDL_Window * window, int w, int h), (window, w, h))
SB_SDL_FORWARD(int, SDL_GL_SetAttribute, -1, (SDL_GLattr attr, int value), (attr, value))
SB_SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, nullptr, (SDL_Window * window), (window))
SB_SDL_FORWARD(void, SDL_GL_DeleteContext, , (SDL_GLContext context), (context))
SB_SDL_FORWARD(int, SDL_GL_MakeCurrent, -1, (SDL_Window * window, SDL_GLContext context), (window, context))
SB_SDL_FORWARD(void, SDL_GL_GetDrawableSize, , (SDL_Window * window, int* w, int* h), (window, w, h))
SB_SDL_FORWARD(int, SDL_GL_SetSwapInterval, -1, (int interval), (interval))
SB_SDL_FORWARD(int, SDL_GL_GetSwapInterval, 0, (void), ())
SB_SDL_FORWARD(void, SDL_GL_SwapWindow, , (SDL_Window * window), (window))

SB_SDL_FORWARD(int, SDL_PollEvent, 0, (SDL_Event * event), (event))
SB_SDL_FORWARD(void, SDL_StartTextInput, , (void), ())
SB_SDL_FORWARD(void, SDL_StopTextInput, , (void), ())
SB_SDL_FORWARD(SDL_bool, SDL_IsTextInputActive, SDL_FALSE, (void), ())

SB_SDL_FORWARD(Uint64, SDL_GetPerformanceCounter, 0, (void), ())
SB_SDL_FORWARD(Uint64, SDL_GetPerformanceFrequency, 1, (void), ())
SB_SDL_FORWARD(void, SDL_Delay, , (Uint32 ms), (ms))
SB_SDL_FORWARD(SDL_Thread*, SDL_CreateThread, nullptr, (SDL_ThreadFunction fn, const char* name, void* data),
               (fn, name, data))
SB_SDL_FORWARD(void, SDL_WaitThread, , (SDL_Thread * thread, int* status), (thread, status))

SB_SDL_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice, 0,
               (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                int allowed_changes),
               (device, iscapture, desired, obtained, allowed_changes))
SB_SDL_FORWARD(void, SDL_PauseAudioDevice, , (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
SB_SDL_FORWARD(void, SDL_CloseAudioDevice, , (SDL_AudioDeviceID dev), (dev))
SB_SDL_FORWARD(const char*, SDL_GetCurrentAudioDriver, nullptr, (void), ())

// Without the library the error of every failed call is why it could not be loaded.
SB_SDL_FORWARD(const char*, SDL_GetError, platform::gSdl.error.c_str(), (void), ())
