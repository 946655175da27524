// Texture: one GL 2D texture with a full mip-map chain, made from a JPEG,
// PNG or BMP file at start-up.
//
// Every image has a fixed texture unit (the skins 0-5, the flare sprites
// 6-9, the particle 10, the gauge and screen images 11). bind() puts the
// texture on its unit and writes the filters for the sampling and
// mip-mapping modes the caller passes (the player's) every time, so toggling
// F4/F5 reaches every texture at its next bind without any bookkeeping. The
// mip levels are built once at load, on the CPU (MipChain.h); only the
// filters change afterwards.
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

    // Activates unit `unit` (0..11), binds the texture there and writes the
    // min and mag filters of the player's display options. With a mode out
    // of range the texture is bound and its filters stay as they were.
    void bind(int unit, const DisplayOptions& options) const;

    GLuint name() const { return texture_; }

private:
    Texture() = default;
    void upload(const std::string& path, MipChain chain, const std::string& problem);

    GLuint texture_ = 0;  // owned; glDeleteTextures in the destructor
};

}  // namespace quorvel::render
