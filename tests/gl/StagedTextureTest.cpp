// The Earth's finer images go onto the GPU a band at a time with mip-maps
// made on the CPU; the sampled picture must be the one the driver's own
// mip-map generation gives, and the uploads must not disturb the textures
// the frame has bound. A worker thread can do the same through the upload
// context, and the window's context then samples the whole texture.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <thread>
#include <vector>

#include "RenderFixtures.h"
#include "platform/Platform.h"
#include "render/ImageFile.h"
#include "render/StagedTexture.h"
#include "render/Texture.h"
#include "support/Fixtures.h"

namespace quorvel::render {
namespace {

// Reads one mip level back as BGRA and reports its size through width and height. At four bytes a
// pixel each row is a multiple of four, so the default pack alignment adds no padding. It leaves
// unit 0 active with no 2D texture bound, so a test must check its own binding before calling
// this.
std::vector<unsigned char> levelPixels(GLuint texture, int level, int& width, int& height) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glGetTexImage(GL_TEXTURE_2D, level, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return pixels;
}

TEST(StagedTextureTest, BandsOfTheCpuChainGiveTheDriversMipMapsAndLeaveTheBindingAlone) {
    testing::ScratchDirectory dir;
    const std::string path = (dir.path() / "earth.png").string();
    testing::writeImage(path, 64, 32, testing::ImageFormat::Png, [](int x, int y) {
        // Uneven enough that every average rounds somewhere.
        return std::array<unsigned char, 4>{static_cast<unsigned char>(x * 4 + y), static_cast<unsigned char>(y * 8),
                                            static_cast<unsigned char>((x * 37 + y * 91) % 256), 255};
    });
    const Texture reference(path);  // glGenerateMipmap

    FIBITMAP* bitmap = decodeImage32(path);
    ASSERT_NE(bitmap, nullptr);
    StagedTexture staged(buildMipChain(bitmap));
    // The bitmap is gone before the first upload, so the chain must hold pixels of its own.
    FreeImage_Unload(bitmap);

    const GLuint bystander = reference.name();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, bystander);
    int frames = 0;
    // uploadSome returns true once the chain is complete, so the body runs only after unfinished
    // calls. A row is 64 * 4 = 256 bytes, hence four rows in 1024.
    while (!staged.uploadSome(1024)) {  // four rows of the top level per frame
        GLint bound = 0;
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        ASSERT_EQ(static_cast<GLuint>(bound), bystander) << "frame " << frames;
        // Ends the test if the upload never reports completion.
        ASSERT_LT(++frames, 100);
    }
    // The 32 top rows make eight bands. The call that finishes is not counted, so seven is the
    // bound that holds however the smaller levels are grouped.
    EXPECT_GE(frames, 7) << "the top level alone takes eight bands";
    const std::unique_ptr<Texture> texture = staged.finish();
    ASSERT_NE(texture, nullptr);

    // A 64-pixel side halves down to 1 in six steps, which makes levels 0 to 6.
    for (int level = 0; level <= 6; ++level) {
        int w = 0, h = 0, rw = 0, rh = 0;
        const auto ours = levelPixels(texture->name(), level, w, h);
        const auto theirs = levelPixels(reference.name(), level, rw, rh);
        ASSERT_EQ(w, rw) << level;
        ASSERT_EQ(h, rh) << level;
        int worst = 0;
        for (size_t i = 0; i < ours.size(); ++i) worst = std::max(worst, std::abs(ours[i] - theirs[i]));
        // One step is allowed for rounding: the first four red values 0, 4, 1 and 5 average 2.5,
        // which may become 2 or 3.
        EXPECT_LE(worst, 1) << "level " << level;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(StagedTextureTest, AWorkerThreadUploadsThroughTheUploadContextForTheWindowsContext) {
    platform::UploadContext* context = platform::uploadContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(platform::uploadContext(), context) << "made once";

    MipChain chain;
    chain.levels.push_back({32, 16, std::vector<unsigned char>(32 * 16 * 4)});
    // The pattern repeats every 251 bytes while a row has 128, so neighbouring rows differ: row 0
    // starts with 0 and row 1 with 128 * 7 % 251 = 143. A band put in the wrong place would show.
    for (size_t i = 0; i < chain.levels[0].pixels.size(); ++i)
        chain.levels[0].pixels[i] = static_cast<unsigned char>(i * 7 % 251);
    completeMipChain(chain);
    // Copied now because the worker moves the chain away.
    const MipChain expected = chain;

    std::unique_ptr<Texture> texture;
    std::thread worker([&] {
        // GL calls act on the context current in the calling thread, so this has to come before
        // the staged texture is made.
        context->makeCurrent();
        StagedTexture staged(std::move(chain));
        while (!staged.uploadSome(512)) {
        }
        texture = staged.finish();
        // Waits until the uploads are carried out, so the window's context finds the pixels
        // complete after the join.
        glFinish();
        context->release();
    });
    // The worker writes to texture through a reference, so it may be read only after the join.
    worker.join();
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(glIsTexture(texture->name())) << "shared with the window's context";
    for (int level = 0; level < static_cast<int>(expected.levels.size()); ++level) {
        int w = 0, h = 0;
        const auto pixels = levelPixels(texture->name(), level, w, h);
        EXPECT_EQ(static_cast<unsigned>(w), expected.levels[static_cast<size_t>(level)].width) << level;
        // Compared exactly, unlike with the driver's mip-maps, because both sides come from the
        // same CPU chain.
        EXPECT_EQ(pixels, expected.levels[static_cast<size_t>(level)].pixels) << "level " << level;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(StagedTextureTest, ATextureAllocatedAheadTakesOnlyAChainOfItsSizeAndIsFilledByBands) {
    auto chainOf = [](unsigned width, unsigned height) {
        MipChain chain;
        // Widening the first factor makes the whole product a size_t.
        chain.levels.push_back({width, height, std::vector<unsigned char>(size_t{width} * height * 4)});
        for (size_t i = 0; i < chain.levels[0].pixels.size(); ++i)
            chain.levels[0].pixels[i] = static_cast<unsigned char>(i * 13 % 253);
        completeMipChain(chain);
        return chain;
    };
    StagedTexture staged(32, 16);
    EXPECT_FALSE(staged.uploadSome(512)) << "nothing to upload before the pixels come";

    // Swapped sides give the same byte count and the same number of levels as 32 by 16, so only
    // the dimensions can give this chain away.
    MipChain wrongSize = chainOf(16, 32);
    MipChain topOnly = chainOf(32, 16);
    topOnly.levels.resize(1);
    EXPECT_FALSE(staged.fill(wrongSize));
    EXPECT_FALSE(staged.fill(topOnly)) << "the allocation holds the whole mip-map chain";
    EXPECT_FALSE(wrongSize.levels.empty()) << "a refused chain stays with the caller";

    MipChain chain = chainOf(32, 16);
    // Kept for the comparison at the end, since fill may take the pixels out of the chain.
    const MipChain expected = chain;
    ASSERT_TRUE(staged.fill(chain));
    // Right in size and complete, so the earlier fill is the only ground for refusing it.
    MipChain another = chainOf(32, 16);
    EXPECT_FALSE(staged.fill(another)) << "filled once";

    GLuint bystander = 0;
    glGenTextures(1, &bystander);
    glBindTexture(GL_TEXTURE_2D, bystander);
    int bands = 0;
    while (!staged.uploadSome(512)) ASSERT_LT(++bands, 100);
    // Read before levelPixels runs, which would unbind the bystander.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), bystander);
    // 16 rows of 128 bytes are 2048, four bands of 512; the finishing call again goes uncounted.
    EXPECT_GE(bands, 3) << "the top level alone takes four bands";
    const std::unique_ptr<Texture> texture = staged.finish();
    ASSERT_NE(texture, nullptr);
    for (int level = 0; level < static_cast<int>(expected.levels.size()); ++level) {
        int w = 0, h = 0;
        const auto pixels = levelPixels(texture->name(), level, w, h);
        EXPECT_EQ(static_cast<unsigned>(h), expected.levels[static_cast<size_t>(level)].height) << level;
        EXPECT_EQ(pixels, expected.levels[static_cast<size_t>(level)].pixels) << "level " << level;
    }
    glDeleteTextures(1, &bystander);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace quorvel::render
