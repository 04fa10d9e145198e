/*
 * Covers where the saved data goes and who may use it. The folder choice is a table of settings
 * passed in as plain arguments, so the machine's own environment plays no part. The lock is tried
 * on a real temporary folder, with object lifetimes deciding when it is held and when it is free.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/DataDir.h"
#include "app/PrefsLock.h"

namespace snowbridge {
namespace {

namespace fs = std::filesystem;

TEST(DataDirTest, TheFirstAbsoluteSettingWinsAndTheCurrentFolderNever) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* passwd;
        const char* want;  // Empty: no folder, an error.
    };
    // The first setting gets only the game's name added, while either home folder gets
    // .local/share as well. Null, empty and relative values are each passed over for the next
    // setting.
    const Case cases[] = {
        {"/x/data", "/home/ann", "/home/pw", "/x/data/snowbridge"},
        {nullptr, "/home/ann", "/home/pw", "/home/ann/.local/share/snowbridge"},
        {"", "/home/ann", "/home/pw", "/home/ann/.local/share/snowbridge"},
        {"relative/data", "/home/ann", "/home/pw", "/home/ann/.local/share/snowbridge"},
        {nullptr, nullptr, "/home/pw", "/home/pw/.local/share/snowbridge"},
        {nullptr, "", "/home/pw", "/home/pw/.local/share/snowbridge"},
        {nullptr, "home", "", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const fs::path got = app::DataDir::From(c.xdg, c.home, c.passwd, error);
        // A null pointer must not be streamed as text, so a dash stands in for it.
        EXPECT_EQ(got.string(), c.want) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
        // The error must be filled exactly when no folder comes back.
        EXPECT_EQ(error.empty(), *c.want != '\0') << error;
        if (*c.want == '\0') {
            EXPECT_NE(error.find("--prefs-dir"), std::string::npos) << "the error says what to do: " << error;
        }
    }
}

TEST(PrefsLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    // mkdtemp writes the unique name over the X's, so this has to be a writable array.
    char name[] = "/tmp/sb_lock_XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const fs::path dir(name);
    {
        // Held in an optional so that reset() can end its life in mid-test.
        std::optional<app::PrefsLock> first(std::in_place, dir);
        EXPECT_TRUE(first->held());
        // This temporary is gone at the end of the statement and cannot disturb the checks after
        // it.
        EXPECT_FALSE(app::PrefsLock(dir).held()) << "a second game on the folder";
        first.reset();
        EXPECT_TRUE(app::PrefsLock(dir).held()) << "free again once the first is gone";
    }
    EXPECT_TRUE(app::PrefsLock(dir / "missing").held()) << "no lock file can be made: nobody holds it";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace snowbridge
