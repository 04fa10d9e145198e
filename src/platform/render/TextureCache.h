#pragma once
// TextureCache: the GPU copy of every UI texture drawn, uploaded again when its version changes and let
// go once the texture dies; and one plain white texel for quads that show no picture.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/Gl.h"
#include "platform/TextureCoverage.h"
#include "platform/UiDraw.h"

namespace platform::render {

struct GpuTexture {
    std::weak_ptr<const UiTexture> source;
    std::uint64_t version = 0;
    GLuint id = 0;
    int width = 0, height = 0;
    UiTexture::Format format = UiTexture::Format::Rgba;
    // Built the first time a large quad shows the texture.
    std::optional<TextureCoverage> coverage;
};

class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GpuTexture& Upload(const UiTexturePtr& tex);
    void EvictDead();
    GLuint white() const { return white_; }

  private:
    static void Store(const UiTexture& tex, bool sameShape);

    std::unordered_map<const UiTexture*, GpuTexture> textures_;
    GLuint white_ = 0;
};

}  // namespace platform::render
