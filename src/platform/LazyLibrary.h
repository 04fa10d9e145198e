#pragma once
// A shared library opened on its first use. The desktop build links none of the graphics libraries
// (libepoxy, FreeType, fontconfig, libpng): a fresh process pays for every linked library before main,
// and a run that never draws, never lays out a glyph and never writes a picture loads none of them.
// The files that stand in for each library's functions find the real ones through this.
#include <mutex>
#include <string>

namespace platform {

class LazyLibrary {
  public:
    explicit constexpr LazyLibrary(const char* name) : name_(name) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // The address of `symbol`, opening the library first if need be; null when the library or the
    // symbol is missing, and error() says why.
    void* Find(const char* symbol);
    // Whether the library has been opened in this process.
    bool loaded() const;
    std::string error() const { return error_; }
    const char* name() const { return name_; }

  private:
    const char* name_;
    std::once_flag once_;
    void* handle_ = nullptr;
    // A plain buffer rather than a string: the stand-ins are constant-initialised, before any static
    // initialiser could call them, and not every compiler can make a string that way.
    char error_[256] = {};
    void SetError(const std::string& why);
};

}  // namespace platform
