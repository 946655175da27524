#include "render/ImageFile.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace quorvel::render {

namespace {

// Set by the decoder's message hook while a load runs. Single thread only,
// like the rest of start-up.
bool decoderHitEndOfData = false;

void onDecoderMessage(FREE_IMAGE_FORMAT, const char* message) {
    // libjpeg's "Premature end of JPEG file"; other warnings are harmless.
    if (message && std::strstr(message, "Premature end")) decoderHitEndOfData = true;
}

// A BMP header states the whole file's size; a shorter file lost rows.
bool bmpShorterThanDeclared(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[6] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (header[0] != 'B' || header[1] != 'M') return false;
    const std::uint32_t declared = header[2] | (header[3] << 8) | (header[4] << 16) | (std::uint32_t(header[5]) << 24);
    std::error_code error;
    const auto actual = std::filesystem::file_size(path, error);
    return !error && declared != 0 && actual < declared;
}

}  // namespace

FIBITMAP* decodeImage32(const std::string& path) {
    FreeImage_Initialise(TRUE);  // reference-counted by the library; cheap after the first
    FreeImage_SetOutputMessage(onDecoderMessage);

    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    if (format == FIF_UNKNOWN) return nullptr;
    if (format == FIF_BMP && bmpShorterThanDeclared(path)) return nullptr;

    decoderHitEndOfData = false;
    FIBITMAP* decoded = FreeImage_Load(format, path.c_str(), 0);
    if (!decoded) return nullptr;
    if (decoderHitEndOfData) {
        FreeImage_Unload(decoded);
        return nullptr;
    }
    FIBITMAP* converted = FreeImage_ConvertTo32Bits(decoded);
    FreeImage_Unload(decoded);
    return converted;
}

}  // namespace quorvel::render
