#include "render/ImageFile.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "render/ImageLimits.h"

namespace quorvel::render {

namespace {

// What the decoder said during the current load on this thread. FreeImage
// calls the message hook on the thread that decodes.
thread_local std::string decoderMessage;

void onDecoderMessage(FREE_IMAGE_FORMAT, const char* message) {
    if (decoderMessage.empty()) decoderMessage = message ? message : "the decoder reported a problem";
}

void prepareLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        FreeImage_Initialise(TRUE);
        FreeImage_SetOutputMessage(onDecoderMessage);
    });
}

// A BMP header states the whole file's size; a shorter file lost rows.
bool bmpShorterThanDeclared(const unsigned char* data, std::size_t size) {
    if (size < 6 || data[0] != 'B' || data[1] != 'M') return false;
    const std::uint32_t declared = data[2] | (data[3] << 8) | (data[4] << 16) | (std::uint32_t(data[5]) << 24);
    return declared != 0 && size < declared;
}

FIBITMAP* refuse(std::string* problem, const std::string& why) {
    if (problem) *problem = why;
    return nullptr;
}
bool unreadable(std::string* problem, const std::string& why) {
    if (problem) *problem = why;
    return false;
}

// An open memory stream over the caller's bytes; closed with the scope.
struct MemoryStream {
    MemoryStream(const unsigned char* data, std::size_t size)
        : stream(FreeImage_OpenMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size))) {}
    ~MemoryStream() {
        if (stream) FreeImage_CloseMemory(stream);
    }
    FIMEMORY* stream;  // owned
};

// The decoder's own bitmap, in whatever pixel format the file has, once
// every check has passed; null with a problem otherwise.
FIBITMAP* decodeChecked(const unsigned char* data, std::size_t size, std::string* problem) {
    prepareLibrary();
    if (size == 0) return refuse(problem, "the file is empty");
    if (size > kImageFileBudgetBytes)
        return refuse(problem, "the file is larger than " + std::to_string(kImageFileBudgetBytes) + " bytes");

    MemoryStream memory(data, size);
    if (!memory.stream) return refuse(problem, "the file could not be read");
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory.stream, static_cast<int>(size));
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return refuse(problem, "the file is not an image of a known type");
    // Only formats whose size can be read without decoding are let through.
    if (!FreeImage_FIFSupportsNoPixels(format))
        return refuse(problem, std::string("the image type ") + FreeImage_GetFormatFromFIF(format) +
                                   " cannot be checked before decoding");
    if (format == FIF_BMP && bmpShorterThanDeclared(data, size))
        return refuse(problem, "the file is shorter than its header says (cut short)");

    decoderMessage.clear();
    FreeImage_SeekMemory(memory.stream, 0, SEEK_SET);
    FIBITMAP* header = FreeImage_LoadFromMemory(format, memory.stream, FIF_LOAD_NOPIXELS);
    if (!header) return refuse(problem, "the image header cannot be read" + (decoderMessage.empty() ? "" : ": " + decoderMessage));
    const std::string sizeProblem = imageSizeProblem(FreeImage_GetWidth(header), FreeImage_GetHeight(header));
    FreeImage_Unload(header);
    if (!sizeProblem.empty()) return refuse(problem, sizeProblem);

    decoderMessage.clear();
    FreeImage_SeekMemory(memory.stream, 0, SEEK_SET);
    FIBITMAP* decoded = FreeImage_LoadFromMemory(format, memory.stream, 0);
    if (!decoded || !decoderMessage.empty()) {
        if (decoded) FreeImage_Unload(decoded);
        return refuse(problem, "the image cannot be decoded" + (decoderMessage.empty() ? "" : ": " + decoderMessage));
    }
    // The decoder may disagree with the header it was checked by.
    const std::string decodedProblem = imageSizeProblem(FreeImage_GetWidth(decoded), FreeImage_GetHeight(decoded));
    if (!decodedProblem.empty()) {
        FreeImage_Unload(decoded);
        return refuse(problem, decodedProblem);
    }
    return decoded;
}

FIBITMAP* convertTo32(FIBITMAP* decoded, std::string* problem) {
    FIBITMAP* converted = FreeImage_ConvertTo32Bits(decoded);
    FreeImage_Unload(decoded);
    if (!converted || !FreeImage_GetBits(converted)) {
        if (converted) FreeImage_Unload(converted);
        return refuse(problem, "the image cannot be converted to 32-bit colour");
    }
    return converted;
}

// The whole file's bytes, within the budget; empty with a problem when
// there is no regular file to read.
bool readImageFile(const std::string& path, std::vector<unsigned char>& bytes, std::string* problem) {
    // A directory, a pipe or a device in an image's place would never give
    // an image and might never end.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return unreadable(problem, "the file does not exist");
    if (!std::filesystem::is_regular_file(path, error)) return unreadable(problem, "the path is not a regular file");
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return unreadable(problem, "the file cannot be opened");
    const std::streamoff length = in.tellg();
    if (length < 0) return unreadable(problem, "the file cannot be read");
    if (static_cast<std::uint64_t>(length) > kImageFileBudgetBytes)
        return unreadable(problem, "the file is larger than " + std::to_string(kImageFileBudgetBytes) + " bytes");
    bytes.resize(static_cast<std::size_t>(length));
    in.seekg(0);
    if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length))
        return unreadable(problem, "the file cannot be read");
    return true;
}

// Level 0 straight from the decoder's bitmap: the common 24- and 32-bit
// layouts are copied row by row (alpha 255 added), so the image is not
// held a third time as FreeImage's own 32-bit copy.
MipChain::Level topLevelOf(FIBITMAP* decoded, std::string* problem) {
    MipChain::Level top;
    const unsigned bpp = FreeImage_GetBPP(decoded);
    if (FreeImage_GetImageType(decoded) != FIT_BITMAP || (bpp != 24 && bpp != 32)) {
        FIBITMAP* converted = convertTo32(decoded, problem);
        if (!converted) return top;
        top = topLevelOf(converted, problem);
        FreeImage_Unload(converted);
        return top;
    }
    top.width = FreeImage_GetWidth(decoded);
    top.height = FreeImage_GetHeight(decoded);
    top.pixels.resize(static_cast<std::size_t>(top.width) * top.height * 4);
    unsigned char* out = top.pixels.data();
    for (unsigned y = 0; y < top.height; ++y) {  // FreeImage's rows are bottom first too
        const BYTE* in = FreeImage_GetScanLine(decoded, static_cast<int>(y));
        if (bpp == 32) {
            std::memcpy(out, in, static_cast<std::size_t>(top.width) * 4);
            out += static_cast<std::size_t>(top.width) * 4;
            continue;
        }
        for (unsigned x = 0; x < top.width; ++x, in += 3, out += 4) {
            out[FI_RGBA_BLUE] = in[FI_RGBA_BLUE];
            out[FI_RGBA_GREEN] = in[FI_RGBA_GREEN];
            out[FI_RGBA_RED] = in[FI_RGBA_RED];
            out[FI_RGBA_ALPHA] = 255;
        }
    }
    FreeImage_Unload(decoded);
    return top;
}

}  // namespace

FIBITMAP* decodeImage32(const unsigned char* data, std::size_t size, std::string* problem) {
    FIBITMAP* decoded = decodeChecked(data, size, problem);
    return decoded ? convertTo32(decoded, problem) : nullptr;
}

FIBITMAP* decodeImage32(const std::string& path, std::string* problem) {
    std::vector<unsigned char> bytes;
    return readImageFile(path, bytes, problem) ? decodeImage32(bytes.data(), bytes.size(), problem) : nullptr;
}

MipChain decodeMipChain(const std::string& path, std::string* problem) {
    MipChain chain;
    std::vector<unsigned char> bytes;
    if (!readImageFile(path, bytes, problem)) return chain;
    FIBITMAP* decoded = decodeChecked(bytes.data(), bytes.size(), problem);
    if (!decoded) return chain;
    std::vector<unsigned char>().swap(bytes);  // the file's bytes are done with
    chain.levels.push_back(topLevelOf(decoded, problem));
    if (chain.levels.back().pixels.empty()) return MipChain();
    completeMipChain(chain);
    return chain;
}

}  // namespace quorvel::render
