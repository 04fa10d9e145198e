/*
 * Keeps named pictures in one map, created on first use inside Images. Find returns a shared
 * pointer, so a picture stays alive for its holders after Set replaces it.
 */
#include "engine/ui/SpriteLibrary.h"

namespace engine {

std::map<std::string, SpriteImagePtr>& SpriteLibrary::Images() {
    static std::map<std::string, SpriteImagePtr> images;
    return images;
}

void SpriteLibrary::Set(const std::string& name, SpriteImagePtr image) {
    Images()[name] = std::move(image);
}

SpriteImagePtr SpriteLibrary::Find(const std::string& name) {
    const auto& images = Images();
    const auto it = images.find(name);
    return it == images.end() ? nullptr : it->second;
}

}  // namespace engine
