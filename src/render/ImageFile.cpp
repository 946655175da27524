#include "render/ImageFile.h"

#include <cstdint>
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

// An open memory stream over the caller's bytes; closed with the scope.
struct MemoryStream {
    MemoryStream(const unsigned char* data, std::size_t size)
        : stream(FreeImage_OpenMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size))) {}
    ~MemoryStream() {
        if (stream) FreeImage_CloseMemory(stream);
    }
    FIMEMORY* stream;  // owned
};

}  // namespace

FIBITMAP* decodeImage32(const unsigned char* data, std::size_t size, std::string* problem) {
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
    FIBITMAP* converted = decodedProblem.empty() ? FreeImage_ConvertTo32Bits(decoded) : nullptr;
    FreeImage_Unload(decoded);
    if (!decodedProblem.empty()) return refuse(problem, decodedProblem);
    if (!converted || !FreeImage_GetBits(converted)) {
        if (converted) FreeImage_Unload(converted);
        return refuse(problem, "the image cannot be converted to 32-bit colour");
    }
    return converted;
}

FIBITMAP* decodeImage32(const std::string& path, std::string* problem) {
    // A directory, a pipe or a device in an image's place would never give
    // an image and might never end.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return refuse(problem, "the file does not exist");
    if (!std::filesystem::is_regular_file(path, error)) return refuse(problem, "the path is not a regular file");
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return refuse(problem, "the file cannot be opened");
    const std::streamoff length = in.tellg();
    if (length < 0) return refuse(problem, "the file cannot be read");
    if (static_cast<std::uint64_t>(length) > kImageFileBudgetBytes)
        return refuse(problem, "the file is larger than " + std::to_string(kImageFileBudgetBytes) + " bytes");
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    in.seekg(0);
    if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length))
        return refuse(problem, "the file cannot be read");
    return decodeImage32(bytes.data(), bytes.size(), problem);
}

}  // namespace quorvel::render
