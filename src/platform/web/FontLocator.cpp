#include "platform/FontLocator.h"

#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {
// The two families the game draws with, as the page preloads them.
struct Preloaded {
    const char* family;
    const char* file;
};
constexpr Preloaded kFonts[] = {
    {"DejaVu Sans", "DejaVuSans.ttf"},
    {"WenQuanYi Micro Hei", "WenQuanYiMicroHei.ttf"},
};
}  // namespace

struct FontLocator::Impl {
    std::filesystem::path folder;
};

// SNOWBRIDGE_FONTS names another folder (the tests under node read the build's).
FontLocator::FontLocator() : impl_(std::make_unique<Impl>()) {
    const char* env = std::getenv("SNOWBRIDGE_FONTS");
    impl_->folder = env && *env ? env : "/fonts";
}

FontLocator::~FontLocator() = default;

FontFile FontLocator::Find(const std::string& family) const {
    for (const Preloaded& f : kFonts)
        if (SameFamily(family, f.family)) {
            const std::filesystem::path path = impl_->folder / f.file;
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) return {path.string(), 0};
        }
    return {};
}

}  // namespace platform
