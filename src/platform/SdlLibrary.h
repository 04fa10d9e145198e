#pragma once

#include <string>

namespace platform {

// The desktop build does not link SDL: a run without a window never pays for loading it and the many
// libraries it pulls in. SdlLibrary.cpp defines the SDL functions the game calls; the first call opens
// the library and each function finds its real one there.
inline constexpr const char* kSdlLibraryName = "libSDL2-2.0.so.0";

// A shared library opened with dlopen; error says why not when handle is null.
struct SharedLibrary {
    void* handle = nullptr;
    std::string error;
};
SharedLibrary OpenSharedLibrary(const char* name);

// Whether SDL has been loaded in this process (it is loaded on first use and stays).
bool SdlLibraryLoaded();

}  // namespace platform
