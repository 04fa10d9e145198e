/*
 * Opens a shared library with dlopen at the first symbol lookup and resolves names in it with
 * dlsym, keeping the reason for the latest failure in a fixed buffer.
 */
#include "platform/LazyLibrary.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

namespace platform {

void* LazyLibrary::Find(const char* symbol) {
    // A failed open is not tried again: later calls skip this block, find the handle still null
    // and return null.
    std::call_once(once_, [this] {
        handle_ = dlopen(name_, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            const char* why = dlerror();
            SetError(std::string("cannot load ") + name_ + ": " + (why != nullptr ? why : "unknown error"));
        }
    });
    if (handle_ == nullptr) return nullptr;
    void* found = dlsym(handle_, symbol);
    if (found == nullptr) SetError(std::string(name_) + " has no " + symbol);
    return found;
}

void LazyLibrary::SetError(const std::string& why) {
    const std::size_t n = std::min(why.size(), sizeof error_ - 1);
    std::memcpy(error_, why.data(), n);
    error_[n] = '\0';
}

bool LazyLibrary::loaded() const {
    return handle_ != nullptr;
}

}  // namespace platform
