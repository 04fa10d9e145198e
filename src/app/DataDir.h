#pragma once
// DataDir: the folder that holds the preference store when --prefs-dir does not name one.
#include <filesystem>
#include <string>

namespace snowbridge::app {

class DataDir {
  public:
    // $XDG_DATA_HOME/snowbridge, else $HOME/.local/share/snowbridge, else the same under the home folder
    // the user database gives. Never the current folder: empty when none is known, `error` then says
    // what to do.
    static std::filesystem::path Default(std::string& error);
    // The same rule on given values (nullptr or empty: unset).
    static std::filesystem::path From(const char* xdgDataHome, const char* home, const char* passwdHome,
                                      std::string& error);
};

}  // namespace snowbridge::app
