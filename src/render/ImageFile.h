// Decoding an image file into the 32-bit bitmap a Texture uploads, with the
// checks the image library leaves out.
//
// FreeImage recognises the format from the file's contents and decodes
// JPEG, PNG and BMP, but it happily "decodes" some files that were cut
// short: libjpeg warns about the premature end and fills the rest with grey,
// and the BMP reader fills missing rows with whatever it gets. A texture
// made from half a file would show as a broken image in the game, so both
// cases count as undecodable here, like a missing or foreign file.
#pragma once

#include <FreeImage.h>

#include <string>

namespace quorvel::render {

// A 32-bit (BGRA) copy of the image, or null when the file is missing, of an
// unknown type, cut short or cannot be decoded. The caller unloads it.
FIBITMAP* decodeImage32(const std::string& path);

}  // namespace quorvel::render
