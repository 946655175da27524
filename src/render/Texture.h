// Texture: one GL 2D texture with a full mip-map chain, made from a JPEG,
// PNG or BMP file at start-up.
//
// Every image has a fixed texture unit (render/TextureSlots.h). bind() puts
// the texture on its unit with the sampler object of the sampling and
// mip-mapping modes the caller passes (the player's), so toggling F4/F5
// reaches every texture at its next bind; a bind that changes nothing costs
// no GL call (TextureUnits.h). The mip levels are built once at load, on the
// CPU (MipChain.h); the texture's own filters are the start-up modes' and
// are never written again.
//
// An image that cannot be decoded, or is too large to check or hold, is a
// start-up failure: "Error loading Image", then a line with the file and the
// reason, status -1.
#pragma once

#include <GL/glew.h>

#include <memory>
#include <string>

#include "render/DisplayOptions.h"
#include "render/MipChain.h"

namespace quorvel::render {

class Texture {
public:
    // The file type is taken from the contents, not the extension. The image
    // is converted to 32-bit BGRA and uploaded bottom row first, so texture
    // coordinate (0, 0) is the image's lower-left corner; images without
    // alpha get alpha 255.
    explicit Texture(const std::string& path);
    // The same from an image decoded elsewhere (ImageBatch.h, on another
    // thread), with its mip-map chain; an empty chain stands for an
    // undecodable file, with problem saying why.
    Texture(const std::string& path, MipChain chain, const std::string& problem);
    // Takes over a finished GL texture (a staged upload, StagedTexture.h).
    static std::unique_ptr<Texture> adopt(GLuint name);
    ~Texture();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Binds the texture on unit `unit` (TextureSlots.h) with the sampler of the
    // player's display options. With a mode out of range the texture is
    // bound with the filters of its last bind (its own, before any).
    void bind(int unit, const DisplayOptions& options) const;

    GLuint name() const { return texture_; }

private:
    Texture() = default;
    void upload(const std::string& path, MipChain chain, const std::string& problem);

    GLuint texture_ = 0;  // owned; glDeleteTextures in the destructor
    mutable GLuint sampler_ = 0;  // of the last bind in range; not owned (TextureUnits.h)
};

}  // namespace quorvel::render
