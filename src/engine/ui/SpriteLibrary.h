#pragma once
// SpriteLibrary: pictures made by the game at run time (icons drawn in code, the skins' portraits)
// that an Image names in `sprite` like the platform's built-in shapes. Each is an 8-bit RGBA image,
// first row at the top, white where it should take the image's colour. Shared by every engine of the
// process; a name set again replaces its picture.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes.

    std::uint8_t alphaAt(int x, int y) const {
        return rgba[static_cast<std::size_t>((y * width + x) * 4 + 3)];
    }
};

using SpriteImagePtr = std::shared_ptr<const SpriteImage>;

class SpriteLibrary {
  public:
    static void Set(const std::string& name, SpriteImagePtr image);
    // Empty when no picture has that name.
    static SpriteImagePtr Find(const std::string& name);

  private:
    static std::map<std::string, SpriteImagePtr>& Images();
};

}  // namespace engine
