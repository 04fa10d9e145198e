// The desktop opens SDL at run time; the browser build links it, so there is nothing to test there.
#ifndef __EMSCRIPTEN__

#include <gtest/gtest.h>

#include "platform/SdlLibrary.h"
#include "platform/Window.h"

namespace {

TEST(SdlLibraryTest, AMissingLibraryIsAnErrorNamingItAndWhy) {
    const platform::SharedLibrary missing = platform::OpenSharedLibrary("libSnowbridgeNoSuch.so.0");
    EXPECT_EQ(missing.handle, nullptr);
    EXPECT_EQ(missing.error.rfind("cannot load libSnowbridgeNoSuch.so.0: ", 0), 0u) << missing.error;
    EXPECT_NE(missing.error.find("No such file"), std::string::npos) << missing.error;
}

TEST(SdlLibraryTest, TheFirstSdlCallLoadsItAndReachesTheRealFunction) {
    EXPECT_FALSE(platform::SdlLibraryLoaded());
    // The clock comes from SDL; without the library its stand-ins answer a clock stuck at zero.
    EXPECT_GT(platform::Window::Now(), 0.0);
    EXPECT_TRUE(platform::SdlLibraryLoaded());
}

}  // namespace

#endif
