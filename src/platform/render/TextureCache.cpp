#include "platform/render/TextureCache.h"

#include <vector>

namespace platform::render {

TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
}

void TextureCache::UploadCoverage(const UiTexture& tex) {
#ifdef __EMSCRIPTEN__
    // WebGL has no swizzle: white and the coverage as luminance and alpha, half of what RGBA takes.
    std::vector<std::uint8_t> pairs(tex.texels.size() * 2, 255);
    for (std::size_t i = 0; i < tex.texels.size(); ++i) pairs[i * 2 + 1] = tex.texels[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, tex.width, tex.height, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, pairs.data());
#else
    // One channel on the card too, read as white with that alpha, so the UI shader samples it like RGBA.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, tex.width, tex.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 tex.texels.data());
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
}

GpuTexture& TextureCache::Upload(const UiTexturePtr& tex) {
    GpuTexture& g = textures_[tex.get()];
    if (g.id && !g.source.expired() && g.version == tex->version) return g;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (tex->format == UiTexture::Format::Rgba)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     tex->texels.data());
    else
        UploadCoverage(*tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.source = tex;
    g.version = tex->version;
    g.coverage.reset();
    return g;
}

void TextureCache::EvictDead() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::render
