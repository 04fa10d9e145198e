/*
 * Finds the data folder from the environment first and the user database last. Default gathers the
 * three candidates and From applies the rule to them without reading the environment itself.
 */
#include "app/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace snowbridge::app {

namespace {
bool Set(const char* s) {
    return s && *s;
}
}  // namespace

std::filesystem::path DataDir::From(const char* xdgDataHome, const char* home, const char* passwdHome,
                                    std::string& error) {
    // XDG asks for absolute paths; a relative one would land in whatever folder the game started in.
    if (Set(xdgDataHome) && *xdgDataHome == '/') return std::filesystem::path(xdgDataHome) / "snowbridge";
    // An unset or relative HOME is passed over, not refused: "games" with a database home of
    // /home/u gives /home/u/.local/share/snowbridge.
    for (const char* h : {home, passwdHome})
        if (Set(h) && *h == '/') return std::filesystem::path(h) / ".local" / "share" / "snowbridge";
    error =
        "no data folder: neither XDG_DATA_HOME nor HOME is set to an absolute path and the user has no home "
        "folder; name one with --prefs-dir DIR";
    return {};
}

std::filesystem::path DataDir::Default(std::string& error) {
    std::string passwdHome;
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buf(16384);
    // A user without an entry gives result 0 with a null pointer, hence both tests. The name
    // points into buf, so it is copied.
    if (::getpwuid_r(::getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        passwdHome = found->pw_dir;
    return From(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), passwdHome.c_str(), error);
}

}  // namespace snowbridge::app
