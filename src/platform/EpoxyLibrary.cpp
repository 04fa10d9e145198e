// The OpenGL entry points the game calls, standing in for libepoxy's: each starts as a function that
// opens libepoxy, calls through libepoxy's own entry (which finds the driver's function on its first
// call) and from then on points straight at what libepoxy found. A GL call the game adds needs its
// line below; the link names any that is missing ("undefined reference to epoxy_gl...").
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

SB_GL(glActiveTexture)
SB_GL(glAttachShader)
SB_GL(glBindBuffer)
SB_GL(glBindFramebuffer)
SB_GL(glBindRenderbuffer)
SB_GL(glBindTexture)
SB_GL(glBindVertexArray)
SB_GL(glBlendFunc)
SB_GL(glBufferData)
SB_GL(glBufferSubData)
SB_GL(glCheckFramebufferStatus)
SB_GL(glClear)
SB_GL(glClearColor)
SB_GL(glClientWaitSync)
SB_GL(glCompileShader)
SB_GL(glCreateProgram)
SB_GL(glCreateShader)
SB_GL(glCullFace)
SB_GL(glDeleteBuffers)
SB_GL(glDeleteFramebuffers)
SB_GL(glDeleteProgram)
SB_GL(glDeleteRenderbuffers)
SB_GL(glDeleteShader)
SB_GL(glDeleteSync)
SB_GL(glDeleteTextures)
SB_GL(glDeleteVertexArrays)
SB_GL(glDepthFunc)
SB_GL(glDepthMask)
SB_GL(glDisable)
SB_GL(glDrawArrays)
SB_GL(glDrawElements)
SB_GL(glEnable)
SB_GL(glEnableVertexAttribArray)
SB_GL(glFenceSync)
SB_GL(glFinish)
SB_GL(glFramebufferRenderbuffer)
SB_GL(glFramebufferTexture2D)
SB_GL(glFrontFace)
SB_GL(glGenBuffers)
SB_GL(glGenFramebuffers)
SB_GL(glGenRenderbuffers)
SB_GL(glGenTextures)
SB_GL(glGenVertexArrays)
SB_GL(glGetIntegerv)
SB_GL(glGetProgramInfoLog)
SB_GL(glGetProgramiv)
SB_GL(glGetShaderInfoLog)
SB_GL(glGetShaderiv)
SB_GL(glGetString)
SB_GL(glGetUniformLocation)
SB_GL(glLinkProgram)
SB_GL(glPixelStorei)
SB_GL(glPolygonOffset)
SB_GL(glReadPixels)
SB_GL(glRenderbufferStorage)
SB_GL(glScissor)
SB_GL(glShaderSource)
SB_GL(glTexImage2D)
SB_GL(glTexParameteri)
SB_GL(glTexParameteriv)
SB_GL(glTexSubImage2D)
SB_GL(glUniform1i)
SB_GL(glUniform2f)
SB_GL(glUniform3fv)
SB_GL(glUniform4f)
SB_GL(glUniform4fv)
SB_GL(glUniformMatrix3fv)
SB_GL(glUniformMatrix4fv)
SB_GL(glUseProgram)
SB_GL(glVertexAttribPointer)
SB_GL(glViewport)
