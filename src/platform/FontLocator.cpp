/*
 * Turns a family name into a font file by taking fontconfig's best match and keeping it only if
 * its family name agrees. The configuration is loaded once per locator and freed with it; without
 * one, Find returns an empty path.
 */
#include "platform/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace platform {

struct FontLocator::Impl {
    FcConfig* config = nullptr;
    ~Impl() {
        if (config) FcConfigDestroy(config);
    }
};

FontLocator::FontLocator() : impl_(std::make_unique<Impl>()) {
    impl_->config = FcInitLoadConfigAndFonts();
}

FontLocator::~FontLocator() = default;

FontFile FontLocator::Find(const std::string& family) const {
    FontFile found;
    if (!impl_->config) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return found;
    // Both substitutions fill in the pattern from the configuration's rules and the defaults,
    // which FcFontMatch needs done beforehand.
    FcConfigSubstitute(impl_->config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(impl_->config, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        int index = 0;
        // Fontconfig always offers something; only the family asked for is wanted.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            FcStrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The path is copied here because file points into match, which is destroyed next. The
            // index stays 0 if the match carries none.
            found = {reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace platform
