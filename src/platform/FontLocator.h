#pragma once
// FontLocator: the file that holds a font family. On the desktop fontconfig finds it among the fonts
// installed; in a browser the families are files preloaded into the page.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct FontFile {
    std::string path;  // Empty when the family is not there.
    int index = 0;     // The face within a collection file.
};

class FontLocator {
  public:
    FontLocator();
    ~FontLocator();
    FontLocator(const FontLocator&) = delete;
    FontLocator& operator=(const FontLocator&) = delete;

    // The family asked for and no other (matched without regard to case).
    FontFile Find(const std::string& family) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Family names compared as fonts name them: ASCII, case ignored.
bool SameFamily(std::string_view a, std::string_view b);

}  // namespace platform
