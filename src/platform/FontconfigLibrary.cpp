// The fontconfig functions the font locator calls, found in libfontconfig on the first call
// (platform/LazyLibrary); without the library no configuration loads and no font is found.
#include <fontconfig/fontconfig.h>

#include "platform/LazyForward.h"

namespace {
// constinit has this set up at compile time, so a call made while other globals are still being
// constructed finds it ready.
constinit platform::LazyLibrary gFontconfig("libfontconfig.so.1");
}  // namespace

// The fourth argument is the answer given without the library, left empty for void functions. The
// null configuration here already makes the locator's Find return early, and the others also read
// as failure: FcStrCmpIgnoreCase answers 1, since 0 would mean the names are equal. Parameter
// lists stand in their own parentheses so that their commas do not split the macro's arguments.
SB_LAZY_FORWARD(gFontconfig, FcConfig*, FcInitLoadConfigAndFonts, nullptr, (void), ())
SB_LAZY_FORWARD(gFontconfig, void, FcConfigDestroy, , (FcConfig * config), (config))
SB_LAZY_FORWARD(gFontconfig, FcBool, FcConfigSubstitute, FcFalse,
                (FcConfig * config, FcPattern* pattern, FcMatchKind kind), (config, pattern, kind))
SB_LAZY_FORWARD(gFontconfig, void, FcDefaultSubstitute, , (FcPattern * pattern), (pattern))
SB_LAZY_FORWARD(gFontconfig, FcPattern*, FcFontMatch, nullptr,
                (FcConfig * config, FcPattern* pattern, FcResult* result), (config, pattern, result))
SB_LAZY_FORWARD(gFontconfig, FcPattern*, FcNameParse, nullptr, (const FcChar8* name), (name))
SB_LAZY_FORWARD(gFontconfig, void, FcPatternDestroy, , (FcPattern * pattern), (pattern))
SB_LAZY_FORWARD(gFontconfig, FcResult, FcPatternGetInteger, FcResultNoMatch,
                (const FcPattern* pattern, const char* object, int n, int* value),
                (pattern, object, n, value))
SB_LAZY_FORWARD(gFontconfig, FcResult, FcPatternGetString, FcResultNoMatch,
                (const FcPattern* pattern, const char* object, int n, FcChar8** value),
                (pattern, object, n, value))
SB_LAZY_FORWARD(gFontconfig, int, FcStrCmpIgnoreCase, 1, (const FcChar8* a, const FcChar8* b), (a, b))
