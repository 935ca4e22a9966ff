/*
 * Uploads RGBA8 pixels once, at construction, and owns the GL name until destruction, so both must
 * run with the context current. The new texture stays bound afterwards.
 */
#include "engine/platform/gl/GlTexture.hpp"

#include <GLES3/gl3.h>

namespace engine {

GlTexture::GlTexture(int width, int height, const uint8_t* rgba, bool mipmaps)
    : width_(width), height_(height) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A mipmapped filter without the smaller levels would leave the texture incomplete, so both
    // depend on the same flag.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &id_);
}

}  // namespace engine
