/*
 * Keeps one GL texture per UiTexture, keyed by its address, and a white texel beside them. Upload
 * returns the stored copy while the source lives and its version matches; otherwise it binds the
 * texture and has Store write the texels, reusing the storage when size and format are unchanged.
 * EvictDead frees the copies whose source has gone, and like the rest it needs the GL context
 * current.
 */
#include "platform/render/TextureCache.h"

#include <vector>

namespace platform::render {

TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; without them the texture would be incomplete
    // and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
}

void TextureCache::Store(const UiTexture& tex, bool sameShape) {
    const void* texels = tex.texels.data();
    GLint inner = GL_RGBA8;
    GLenum format = GL_RGBA;
#ifdef __EMSCRIPTEN__
    // WebGL has no swizzle: coverage goes up as white luminance with the coverage as alpha, half of
    // what RGBA takes.
    std::vector<std::uint8_t> pairs;
    if (tex.format == UiTexture::Format::Coverage) {
        pairs.assign(tex.texels.size() * 2, 255);
        // The first byte of each pair stays 255 and the second takes the coverage: 80 becomes 255,
        // 80.
        for (std::size_t i = 0; i < tex.texels.size(); ++i) pairs[i * 2 + 1] = tex.texels[i];
        texels = pairs.data();
        inner = GL_LUMINANCE_ALPHA;
        format = GL_LUMINANCE_ALPHA;
    }
#else
    // Coverage stays one channel on the card, read as white with that alpha, so the UI shader samples
    // it like RGBA.
    if (tex.format == UiTexture::Format::Coverage) {
        inner = GL_R8;
        format = GL_RED;
    }
#endif
    // Same size and format: the storage is kept and only the texels are written again.
    if (sameShape) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tex.width, tex.height, format, GL_UNSIGNED_BYTE, texels);
        return;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, inner, tex.width, tex.height, 0, format, GL_UNSIGNED_BYTE, texels);
#ifndef __EMSCRIPTEN__
    const GLint coverage[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    const GLint rgba[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA,
                     tex.format == UiTexture::Format::Coverage ? coverage : rgba);
#endif
}

GpuTexture& TextureCache::Upload(const UiTexturePtr& tex) {
    GpuTexture& g = textures_[tex.get()];
    // The key is a bare address, which a new texture may take over from a dead one, so a matching
    // version counts only while the old source lives.
    if (g.id && !g.source.expired() && g.version == tex->version) return g;
    const bool sameShape =
        g.id && g.width == tex->width && g.height == tex->height && g.format == tex->format;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Rows are packed tightly. At the default alignment of 4, a one-channel row 5 texels wide
    // would be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Store(*tex, sameShape);
    if (!sameShape) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    g.source = tex;
    g.version = tex->version;
    g.width = tex->width;
    g.height = tex->height;
    g.format = tex->format;
    // The coverage was worked out from the old texels; AddInCells builds it again when it next
    // needs it.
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
