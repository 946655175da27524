#include "render/Texture.h"

#include <vector>

#include "platform/Console.h"
#include "render/ImageFile.h"
#include "render/ImageLimits.h"
#include "render/TextureUnits.h"

namespace quorvel::render {

Texture::Texture(const std::string& path) {
    std::string problem;
    MipChain chain = decodeMipChain(path, &problem);
    upload(path, std::move(chain), problem);
}

Texture::Texture(const std::string& path, MipChain chain, const std::string& problem) {
    upload(path, std::move(chain), problem);
}

std::unique_ptr<Texture> Texture::adopt(GLuint name) {
    std::unique_ptr<Texture> texture(new Texture());
    texture->texture_ = name;
    return texture;
}

void Texture::upload(const std::string& path, MipChain chain, const std::string& problem) {
    if (chain.levels.empty()) platform::exitWithStartupFailure("Error loading Image\n" + path + ": " + problem);
    // Decoded ahead, perhaps before this context existed: held to its limit here.
    noteMaxTextureSizeFromGl();
    const std::string sizeProblem = imageSizeProblem(chain.levels[0].width, chain.levels[0].height);
    if (!sizeProblem.empty()) platform::exitWithStartupFailure("Error loading Image\n" + path + ": " + sizeProblem);

    glGenTextures(1, &texture_);
    bindTextureForWriting(kStagingUnit, texture_);  // its drawing unit is the user's to say
    // The filters of the start-up modes (bilinear, linear mip-mapping), for
    // a unit without a sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // 32-bit rows are 4-byte aligned by nature, so the rows lie back to back
    // as GL's default unpack alignment expects. Each level's CPU copy goes
    // as soon as GL has its own.
    for (std::size_t l = 0; l < chain.levels.size(); ++l) {
        MipChain::Level& level = chain.levels[l];
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(l), GL_RGBA, static_cast<GLsizei>(level.width),
                     static_cast<GLsizei>(level.height), 0, GL_BGRA, GL_UNSIGNED_BYTE, level.pixels.data());
        std::vector<unsigned char>().swap(level.pixels);
    }
}

Texture::~Texture() {
    glDeleteTextures(1, &texture_);
    forgetTexture(texture_);
}

void Texture::bind(int unit, const DisplayOptions& options) const {
    bindTextureOnUnit(unit, texture_);
    // A mode out of range keeps the filters this texture had at its last bind.
    if (const GLuint sampler = samplerFor(options.samplingMode, options.mipMapMode)) sampler_ = sampler;
    bindSamplerOnUnit(unit, sampler_);
}

}  // namespace quorvel::render
