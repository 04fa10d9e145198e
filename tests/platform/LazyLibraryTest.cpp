// The desktop opens the graphics libraries at run time; the browser build has none of this.
#ifndef __EMSCRIPTEN__

#include <gtest/gtest.h>

#include "platform/LazyLibrary.h"

namespace platform {
namespace {

// Checks that a library is opened by the first Find and not by the constructor, and that failures
// come back as null with a message; calling zlib's version function proves the pointer is real.
TEST(LazyLibraryTest, OpensOnFirstUseAndFindsARealFunction) {
    LazyLibrary zlib("libz.so.1");
    EXPECT_FALSE(zlib.loaded());
    using Version = const char* (*)();
    const auto version = reinterpret_cast<Version>(zlib.Find("zlibVersion"));
    ASSERT_NE(version, nullptr) << zlib.error();
    EXPECT_TRUE(zlib.loaded());
    EXPECT_STRNE(version(), "");
}

TEST(LazyLibraryTest, AMissingLibraryOrSymbolIsNullWithTheReason) {
    LazyLibrary missing("libsnowbridge-missing.so.0");
    EXPECT_EQ(missing.Find("anything"), nullptr);
    EXPECT_FALSE(missing.loaded());
    // Only part of the message is matched, leaving room for further detail after the name.
    EXPECT_NE(missing.error().find("cannot load libsnowbridge-missing.so.0"), std::string::npos)
        << missing.error();

    LazyLibrary zlib("libz.so.1");
    EXPECT_EQ(zlib.Find("noSuchFunction"), nullptr);
    EXPECT_EQ(zlib.error(), "libz.so.1 has no noSuchFunction");
}

}  // namespace
}  // namespace platform

#endif
