// The OpenGL entry points, standing in for libepoxy's: each starts as a function that opens libepoxy,
// calls through libepoxy's own entry (which finds the driver's function on its first call) and from
// then on points straight at what libepoxy found.
#include <epoxy/gl.h>

#include <stdexcept>

#include "platform/LazyLibrary.h"

namespace platform {
namespace {

constinit LazyLibrary gEpoxy("libepoxy.so.0");

// libepoxy's pointer for `name`. Nothing draws without it, so a missing library stops the run with
// the reason (the window and its GL context come first, so this is a broken install).
void* EpoxyEntry(const char* name) {
    void* entry = gEpoxy.Find(name);
    if (entry == nullptr) throw std::runtime_error(gEpoxy.error());
    return entry;
}

template <typename Fn>
struct Forward;

template <typename R, typename... A>
struct Forward<R (*)(A...)> {
    using Fn = R (*)(A...);
    template <Fn* ours, const char* name>
    static R First(A... args) {
        Fn* entry = static_cast<Fn*>(EpoxyEntry(name));
        // After the call libepoxy's entry holds the driver's function; ours takes it for every later call.
        struct Adopt {
            Fn* from;
            ~Adopt() { *ours = *from; }
        } adopt{entry};
        return (*entry)(args...);
    }
};

}  // namespace
}  // namespace platform

#define SB_GL(name)                                                                                \
    namespace platform {                                                                           \
    namespace {                                                                                    \
    constexpr char kEntry_##name[] = "epoxy_" #name;                                               \
    }                                                                                              \
    }                                                                                              \
    extern "C" {                                                                                   \
    decltype(epoxy_##name) epoxy_##name =                                                          \
        &platform::Forward<decltype(epoxy_##name)>::First<&epoxy_##name, platform::kEntry_##name>; \
    }

// Every GL function libepoxy declares without a vendor suffix (the build lists them from libepoxy's
// header); an extension's function (glFooARB, glFooEXT) would need a line of its own below.
#include "platform/EpoxyEntries.inc"
