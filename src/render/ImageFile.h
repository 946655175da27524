// Decoding an image file into the 32-bit bitmap a Texture uploads, with the
// checks the image library leaves out.
//
// FreeImage recognises the format from the file's contents and decodes
// JPEG, PNG and BMP, but it trusts the file: it allocates whatever size the
// header claims, and it happily "decodes" files that were cut short or
// damaged (libjpeg warns and fills the rest with grey, the BMP reader fills
// missing rows with whatever it gets). So the header is read alone first and
// checked against ImageLimits; then the pixels are decoded, and any
// complaint of the decoder on the way, or a BMP shorter than its header
// says, makes the file undecodable like a missing or foreign one. A texture
// never gets half an image.
//
// Safe to call from several threads at once.
#pragma once

#include <FreeImage.h>

#include <cstddef>
#include <string>

#include "render/MipChain.h"

namespace quorvel::render {

// A 32-bit (BGRA) copy of the image, or null when the file is missing, too
// large, of an unknown type, cut short or cannot be decoded; then `problem`
// (when given) says why in a few words. The caller unloads the bitmap.
FIBITMAP* decodeImage32(const std::string& path, std::string* problem = nullptr);

// The same for a file's bytes already in memory.
FIBITMAP* decodeImage32(const unsigned char* data, std::size_t size, std::string* problem = nullptr);

// The file decoded with the same checks straight into level 0 of a mip-map
// chain (32-bit BGRA, bottom row first, alpha 255 where the file has none),
// with every level below it; empty with `problem` saying why otherwise.
// Holds the image fewer times on the way than decodeImage32 and a copy.
MipChain decodeMipChain(const std::string& path, std::string* problem = nullptr);

}  // namespace quorvel::render
