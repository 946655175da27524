#include "render/StagedTexture.h"

#include <algorithm>

#include "render/Texture.h"
#include "render/TextureUnits.h"

namespace quorvel::render {

StagedTexture::StagedTexture(MipChain chain) : chain_(std::move(chain)) {}

StagedTexture::~StagedTexture() {
    if (name_ == 0) return;
    glDeleteTextures(1, &name_);
    forgetTexture(name_);
}

bool StagedTexture::uploadSome(std::size_t budgetBytes) {
    if (complete()) return true;
    // On a unit of its own, so no drawing binding changes and none has to
    // be asked for and put back.
    if (name_ == 0) {
        glGenTextures(1, &name_);
        bindTextureForWriting(kStagingTextureUnit, name_);
        // The filters of the start-up modes, as every Texture starts.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        for (std::size_t l = 0; l < chain_.levels.size(); ++l)
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(l), GL_RGBA, static_cast<GLsizei>(chain_.levels[l].width),
                         static_cast<GLsizei>(chain_.levels[l].height), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    } else {
        bindTextureForWriting(kStagingTextureUnit, name_);
    }
    std::size_t spent = 0;
    while (!complete() && (spent == 0 || spent < budgetBytes)) {
        MipChain::Level& level = chain_.levels[level_];
        const std::size_t rowBytes = static_cast<std::size_t>(level.width) * 4;
        const unsigned rows = static_cast<unsigned>(
            std::clamp<std::size_t>((budgetBytes - std::min(spent, budgetBytes)) / rowBytes, 1, level.height - row_));
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level_), 0, static_cast<GLint>(row_),
                        static_cast<GLsizei>(level.width), static_cast<GLsizei>(rows), GL_BGRA, GL_UNSIGNED_BYTE,
                        &level.pixels[row_ * rowBytes]);
        spent += rows * rowBytes;
        row_ += rows;
        if (row_ >= level.height) {
            std::vector<unsigned char>().swap(level.pixels);  // on the GPU now
            ++level_;
            row_ = 0;
        }
    }
    return complete();
}

std::unique_ptr<Texture> StagedTexture::finish() {
    if (chain_.levels.empty()) return nullptr;
    while (!uploadSome(static_cast<std::size_t>(-1) / 2)) {
    }
    const GLuint name = name_;
    name_ = 0;
    return Texture::adopt(name);
}

}  // namespace quorvel::render
