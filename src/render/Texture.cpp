#include "render/Texture.h"

#include "platform/Console.h"
#include "render/ImageFile.h"
#include "render/ImageLimits.h"
#include "render/TextureFilters.h"

namespace quorvel::render {

Texture::Texture(const std::string& path) {
    std::string problem;
    FIBITMAP* bitmap = decodeImage32(path, &problem);
    upload(path, bitmap, problem);
}

Texture::Texture(const std::string& path, FIBITMAP* decoded, const std::string& problem) {
    upload(path, decoded, problem);
}

std::unique_ptr<Texture> Texture::adopt(GLuint name) {
    std::unique_ptr<Texture> texture(new Texture());
    texture->texture_ = name;
    return texture;
}

void Texture::upload(const std::string& path, FIBITMAP* bitmap, const std::string& problem) {
    glGenTextures(1, &texture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The filters of the start-up modes (bilinear, linear mip-mapping).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    noteMaxTextureSizeFromGl();
    const unsigned width = bitmap ? FreeImage_GetWidth(bitmap) : 0;
    const unsigned height = bitmap ? FreeImage_GetHeight(bitmap) : 0;
    const BYTE* pixels = bitmap ? FreeImage_GetBits(bitmap) : nullptr;
    if (!pixels || width == 0 || height == 0) {
        if (bitmap) FreeImage_Unload(bitmap);
        platform::exitWithStartupFailure("Error loading Image\n" + path + ": " + problem);
    }

    // 32-bit rows are 4-byte aligned by nature, so the rows lie back to back
    // as GL's default unpack alignment expects.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                 GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    FreeImage_Unload(bitmap);  // the CPU copy goes once GL has its own
}

Texture::~Texture() { glDeleteTextures(1, &texture_); }

void Texture::bind(int unit, const DisplayOptions& options) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const auto filters = filtersFor(options.samplingMode, options.mipMapMode);
    if (!filters) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filters->minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filters->magFilter);
}

}  // namespace quorvel::render
