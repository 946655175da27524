// Image files a player could drop into the game's folders: what the header
// check refuses before decoding, what the decoder's complaints refuse after,
// and that every image the game ships passes both with room to spare.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "render/ImageFile.h"
#include "render/ImageLimits.h"
#include "support/Fixtures.h"

namespace quorvel::render {
namespace {

// A small gradient image encoded in the given format, as file bytes.
std::string encodedImage(FREE_IMAGE_FORMAT format, int width, int height) {
    FreeImage_Initialise(TRUE);
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The casts keep the low byte, so the gradient wraps: at x = 63 red is 441 - 256 =
            // 185.
            RGBQUAD colour{static_cast<BYTE>(x * 7), static_cast<BYTE>(y * 5), static_cast<BYTE>((x ^ y) * 3), 0};
            FreeImage_SetPixelColor(bitmap, x, y, &colour);
        }
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(format, bitmap, memory, 0);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    // The pointer from FreeImage_AcquireMemory belongs to the memory stream, so the bytes are
    // copied before the stream is closed.
    std::string bytes(reinterpret_cast<char*>(data), size);
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(bitmap);
    return bytes;
}

// The JPEG with its frame header claiming another size (the pixel data stays
// that of the small image).
std::string claimingSize(std::string jpeg, unsigned width, unsigned height) {
    // FF C0 is the marker that opens a baseline JPEG's frame header. The offsets written below
    // count from its first byte.
    const size_t frame = jpeg.find("\xFF\xC0");
    EXPECT_NE(frame, std::string::npos);
    // marker (2), length (2), precision (1), height (2), width (2)
    jpeg[frame + 5] = static_cast<char>(height >> 8), jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    // JPEG stores its sizes high byte first: a width of 8000 is 0x1F40, written as 1F and then 40.
    jpeg[frame + 7] = static_cast<char>(width >> 8), jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

// Turns both outcomes into one string: empty means the bytes were decoded, anything else is the
// reason for refusal. A refusal that left no reason gets a text of its own, so that it cannot be
// mistaken for success.
std::string decodeProblem(const std::string& bytes) {
    std::string problem;
    FIBITMAP* bitmap = decodeImage32(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &problem);
    if (bitmap) FreeImage_Unload(bitmap);
    return bitmap ? "" : (problem.empty() ? "refused without a reason" : problem);
}

// The rows sit on both sides of each bound. 4096 x 4096 and 16384 x 1024 are both exactly 16777216
// pixels and pass, while 4097 x 4096 is 4096 pixels too many. 30000 x 30000 breaks both rules and
// must name the texture limit, so the sides are judged before the pixel count.
TEST(ImageSizeProblem, SidesFromOneToTheTextureLimitAndPixelsWithinTheBudget) {
    const struct {
        std::uint64_t width, height;
        const char* problem;  // a piece of the reason; "" when accepted
    } cases[] = {
        {4096, 2048, ""},
        {1, 1, ""},
        {16384, 1024, ""},
        {4096, 4096, ""},  // exactly the budget
        {0, 512, "empty"},
        {512, 0, "empty"},
        {16385, 1, "larger than the 16384-pixel texture limit"},
        {30000, 30000, "larger than the 16384-pixel texture limit"},
        {4097, 4096, "more than the budget of 16777216 pixels"},
        {16384, 16384, "more than the budget"},
        {UINT32_MAX, UINT32_MAX, "texture limit"},
    };
    for (const auto& c : cases) {
        const std::string problem = imageSizeProblem(c.width, c.height, 16384);
        // An accepted size needs its own comparison, because searching for an empty piece succeeds
        // in every string and would let a wrong refusal through.
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "") << c.width << " x " << c.height;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.width << " x " << c.height << ": " << problem;
    }
    // 2048 x 2048 is 4194304 pixels, well within the budget, so only the limit passed as the third
    // argument can refuse it.
    EXPECT_NE(imageSizeProblem(2048, 2048, 1024).find("1024-pixel"), std::string::npos) << "the driver's limit counts";
}

// The files are made from three good images by cutting, overwriting or restating their headers.
// 8000 x 8000 claims 64000000 pixels and must fall to the budget. 65535 is above the 65500 that
// libjpeg itself accepts for a side, so that row expects the header to be unreadable and not the
// texture limit.
TEST(DecodeImage, HostileFilesAreRefusedWithAReasonAndWithoutDecodingWhatTheHeaderOverstates) {
    const std::string jpeg = encodedImage(FIF_JPEG, 64, 64);
    const std::string png = encodedImage(FIF_PNG, 16, 16);
    const std::string bmp = encodedImage(FIF_BMP, 16, 16);
    std::string corruptJpeg = jpeg;
    for (size_t i = jpeg.size() / 2; i < jpeg.size() / 2 + 40; ++i) corruptJpeg[i] = '\xFF';
    std::string corruptPng = png;
    corruptPng[png.size() / 2] ^= 0x5A;  // the chunk's checksum no longer matches
    const struct {
        const char* what;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"empty", "", "empty"},
        {"not an image", "these are not pixels\n", "not an image of a known type"},
        {"a JPEG claiming 30000 x 30000", claimingSize(jpeg, 30000, 30000), "texture limit"},
        {"a JPEG claiming 65535 x 65535", claimingSize(jpeg, 65535, 65535), "header cannot be read"},
        {"a JPEG claiming 8000 x 8000", claimingSize(jpeg, 8000, 8000), "budget"},
        {"a JPEG claiming no width", claimingSize(jpeg, 0, 64), ""},
        {"a truncated JPEG", jpeg.substr(0, jpeg.size() / 2), "cannot be decoded"},
        {"a corrupt JPEG", corruptJpeg, "cannot be decoded"},
        {"a truncated PNG", png.substr(0, png.size() / 2), "cannot be decoded"},
        {"a PNG with a bad checksum", corruptPng, "cannot be decoded"},
        {"a PNG header only", png.substr(0, 40), ""},
        {"a truncated BMP", bmp.substr(0, bmp.size() - 100), "cut short"},
    };
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const std::string problem = decodeProblem(c.bytes);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // This line does the work for the rows whose expected piece is empty: the search below
        // matches there whatever the reason says, so they ask only that the file is refused.
        EXPECT_NE(problem, "") << c.what << " was accepted";
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        // The time limit catches a check that comes too late, after the decoder has already worked
        // through the size the header claims.
        EXPECT_LT(seconds, 1.0) << c.what << ": refused only after decoding";
    }
    // The untouched images must still load, or a decoder that refused everything would pass the
    // loop above.
    for (const std::string& whole : {jpeg, png, bmp}) EXPECT_EQ(decodeProblem(whole), "");
}

// The path overload has to look at the kind of file before it reads. /dev/zero never ends, so
// reading it to the end would not return.
TEST(DecodeImage, PathsThatAreNotImageFilesSayWhy) {
    testing::ScratchDirectory dir;
    const struct {
        const char* what;
        std::string path;
        const char* problem;
    } cases[] = {
        {"missing", (dir.path() / "nothing-here.jpg").string(), "does not exist"},
        {"a directory", dir.path().string(), "not a regular file"},
        {"a device", "/dev/zero", "not a regular file"},
        {"empty", dir.write("empty.png", "").string(), "empty"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_EQ(decodeImage32(c.path, &problem), nullptr) << c.what;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
    }
}

TEST(DecodeImage, EveryShippedImageFitsHalfTheBudgetAndDecodesWithoutComplaint) {
    int images = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testing::sourceDirectory() / "Models")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".jpg" && extension != ".png" && extension != ".bmp") continue;
        ++images;
        std::string problem;
        FIBITMAP* bitmap = decodeImage32(entry.path().string(), &problem);
        // An assertion that stops the test, since the calls below need a bitmap.
        ASSERT_NE(bitmap, nullptr) << entry.path() << ": " << problem;
        // Doubling the pixel count compares it with half the budget without dividing: 4096 x 2048
        // doubled is 16777216 and just fits. The 2ull makes the whole product 64 bits wide.
        EXPECT_LE(2ull * FreeImage_GetWidth(bitmap) * FreeImage_GetHeight(bitmap), kImagePixelBudget) << entry.path();
        EXPECT_EQ(FreeImage_GetBPP(bitmap), 32u);
        FreeImage_Unload(bitmap);
    }
    // Without a least count, a folder that holds no images would pass with nothing checked.
    EXPECT_GE(images, 20);
}

}  // namespace
}  // namespace quorvel::render
