#include "platform/LazyLibrary.h"

#include <dlfcn.h>

namespace platform {

void* LazyLibrary::Find(const char* symbol) {
    std::call_once(once_, [this] {
        handle_ = dlopen(name_, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            const char* why = dlerror();
            error_ = std::string("cannot load ") + name_ + ": " + (why != nullptr ? why : "unknown error");
        }
    });
    if (handle_ == nullptr) return nullptr;
    void* found = dlsym(handle_, symbol);
    if (found == nullptr) error_ = std::string(name_) + " has no " + symbol;
    return found;
}

bool LazyLibrary::loaded() const {
    return handle_ != nullptr;
}

}  // namespace platform
