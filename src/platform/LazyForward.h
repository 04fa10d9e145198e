#pragma once
// Defines a C function of a library opened on first use (platform/LazyLibrary): it looks its real
// one up once and calls it; without the library it answers `fallback`, as a failed call would.
#include "platform/LazyLibrary.h"

#define SB_LAZY_FORWARD(library, ret, name, fallback, params, args)                        \
    extern "C" ret name params {                                                           \
        static const auto real = reinterpret_cast<decltype(&name)>((library).Find(#name)); \
        if (real == nullptr) return fallback;                                              \
        return real args;                                                                  \
    }
