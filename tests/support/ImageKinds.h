// Image files of every pixel layout a player's editor may save: grey,
// palette, 1, 4, 8, 16, 24, 32, 48 and 64 bits, grey with 16 bits, and a
// run-length-coded BMP, each a small picture with a known colour in its
// bottom-left corner. Made through FreeImage's own encoders, so the bytes
// are what real tools write. The image fuzz target's seed corpus
// (fuzz/seeds/image) holds the same files.
#pragma once

#include <string>
#include <vector>

namespace quorvel::testing {

struct ImageKind {
    std::string name;   // also the seed file's name, with its extension
    std::string bytes;  // the file
    // The bottom-left pixel as the game's 32-bit BGRA level 0 holds it.
    unsigned char blue = 0, green = 0, red = 0, alpha = 255;
    unsigned width = 0, height = 0;
    // When the 32-bit conversion has no way for this layout: a piece of the
    // reason it is refused with.
    std::string refusal;
};

std::vector<ImageKind> imageKinds();

}  // namespace quorvel::testing
