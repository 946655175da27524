// Textures against a real context: what reaches GL from each image format,
// the sampler bind() puts beside a texture for the player's modes, and the
// images that must stop the game.
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <vector>

#include "glcount/GlCallCounter.h"
#include "RenderFixtures.h"
#include "render/Texture.h"
#include "render/TextureUnits.h"
#include "support/Fixtures.h"

namespace quorvel::render {
namespace {

using testing::ImageFormat;
using testing::ScratchDirectory;
using testing::writeImage;

// Level `level` of the texture bound to unit 0, RGBA, bottom row first.
std::vector<unsigned char> readLevel(const Texture& texture, int level, int& width, int& height) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.name());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    std::vector<unsigned char> pixels(4u * width * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    forgetTextureUnits();  // bound here behind the game's record
    return pixels;
}

std::array<unsigned char, 4> quadrant(int x, int y) {
    // Top-left red, top-right green, bottom-left blue, bottom-right white;
    // the right half is half transparent.
    const bool right = x >= 4, top = y < 2;
    const unsigned char alpha = right ? 128 : 255;
    if (top) return right ? std::array<unsigned char, 4>{0, 255, 0, alpha} : std::array<unsigned char, 4>{255, 0, 0, alpha};
    return right ? std::array<unsigned char, 4>{255, 255, 255, alpha} : std::array<unsigned char, 4>{0, 0, 255, alpha};
}

TEST(TextureTest, ImagesArriveBottomRowFirstWithTheirAlphaAndAFullMipChain) {
    ScratchDirectory dir;
    struct Case {
        const char* file;
        ImageFormat format;
        int rightAlpha;  // formats without alpha come out opaque
        int tolerance;   // JPEG is lossy
    };
    const Case cases[] = {
        {"image.png", ImageFormat::Png, 128, 0},
        {"image.bmp", ImageFormat::Bmp, 255, 0},
        {"image.jpg", ImageFormat::Jpeg, 255, 48},
    };
    for (const Case& c : cases) {
        writeImage(dir.path() / c.file, 8, 4, c.format, quadrant);
        const Texture texture((dir.path() / c.file).string());
        int width = 0, height = 0;
        const auto pixels = readLevel(texture, 0, width, height);
        ASSERT_EQ(width, 8) << c.file;
        ASSERT_EQ(height, 4) << c.file;
        auto expectTexel = [&](int x, int row, std::array<int, 4> rgba, const char* where) {
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(pixels[4 * (row * width + x) + k], rgba[k], c.tolerance) << c.file << " " << where << " channel " << k;
        };
        expectTexel(0, 0, {0, 0, 255, 255}, "texture origin = image lower-left");
        expectTexel(7, 0, {255, 255, 255, c.rightAlpha}, "lower-right");
        expectTexel(0, 3, {255, 0, 0, 255}, "upper-left");
        expectTexel(7, 3, {0, 255, 0, c.rightAlpha}, "upper-right");

        // 8x4 has levels down to 1x1 (level 3).
        int mipWidth = 0, mipHeight = 0;
        readLevel(texture, 3, mipWidth, mipHeight);
        EXPECT_EQ(mipWidth, 1) << c.file;
        EXPECT_EQ(mipHeight, 1) << c.file;
    }
}

TEST(TextureTest, NewTextureStartsWithTheStartUpFiltersAndDestructionFreesIt) {
    ScratchDirectory dir;
    writeImage(dir.path() / "a.png", 2, 2, ImageFormat::Png, quadrant);
    GLuint name = 0;
    {
        const Texture texture((dir.path() / "a.png").string());
        name = texture.name();
        glBindTexture(GL_TEXTURE_2D, name);
        GLint minFilter = 0, magFilter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
        EXPECT_EQ(magFilter, GL_LINEAR);
    }
    EXPECT_FALSE(glIsTexture(name));
}

class TextureBindTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeImage(dir.path() / "b.png", 4, 4, ImageFormat::Png, quadrant);
        texture = std::make_unique<Texture>((dir.path() / "b.png").string());
    }
    void TearDown() override { glActiveTexture(GL_TEXTURE0); }
    // The filters a draw sampling `unit` gets: the sampler's bound there
    // (the texture's own without one).
    std::array<GLint, 2> filtersOn(int unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        GLint sampler = 0;
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        std::array<GLint, 2> f{};
        if (sampler == 0) {
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &f[0]);
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &f[1]);
        } else {
            glGetSamplerParameteriv(static_cast<GLuint>(sampler), GL_TEXTURE_MIN_FILTER, &f[0]);
            glGetSamplerParameteriv(static_cast<GLuint>(sampler), GL_TEXTURE_MAG_FILTER, &f[1]);
        }
        return f;
    }
    GLuint boundOn(int unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        return static_cast<GLuint>(bound);
    }
    ScratchDirectory dir;
    std::unique_ptr<Texture> texture;
    DisplayOptions options;  // the player's modes as bind() receives them
};

TEST_F(TextureBindTest, BindPutsTheSamplerOfThePlayersModesOnTheGivenUnit) {
    struct Case {
        SamplingMode sampling;
        MipMapMode mipMapping;
        GLint minFilter, magFilter;
    };
    const Case cases[] = {
        {SamplingMode::NearestNeighbor, MipMapMode::Off, GL_NEAREST, GL_NEAREST},
        {SamplingMode::NearestNeighbor, MipMapMode::NearestNeighbor, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
        {SamplingMode::NearestNeighbor, MipMapMode::Linear, GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST},
        {SamplingMode::Bilinear, MipMapMode::Off, GL_LINEAR, GL_LINEAR},
        {SamplingMode::Bilinear, MipMapMode::NearestNeighbor, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
        {SamplingMode::Bilinear, MipMapMode::Linear, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
    };
    int unit = 0;
    for (const Case& c : cases) {
        unit = (unit + 5) % 12;  // a different unit each time, 0..11
        options.samplingMode = c.sampling;
        options.mipMapMode = c.mipMapping;
        texture->bind(unit, options);

        EXPECT_EQ(boundOn(unit), texture->name());
        const auto filters = filtersOn(unit);
        EXPECT_EQ(filters[0], c.minFilter) << int(c.sampling) << "/" << int(c.mipMapping);
        EXPECT_EQ(filters[1], c.magFilter) << int(c.sampling) << "/" << int(c.mipMapping);
    }
    // The texture's own filters stay the start-up modes': only samplers change.
    glActiveTexture(GL_TEXTURE0 + unit);
    GLint own = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &own);
    EXPECT_EQ(own, GL_LINEAR_MIPMAP_LINEAR);
}

// Binding what is bound already reaches no GL entry point; a change of mode
// only swaps the sampler, a change of texture only the texture.
TEST_F(TextureBindTest, ABindThatChangesNothingCostsNoGlCall) {
    writeImage(dir.path() / "c.png", 4, 4, ImageFormat::Png, quadrant);
    const Texture other((dir.path() / "c.png").string());
    texture->bind(7, options);
    glcount::Counting counter;
    texture->bind(7, options);
    EXPECT_EQ(counter.counts().calls, 0);
    options.mipMapMode = MipMapMode::Off;
    texture->bind(7, options);
    EXPECT_EQ(counter.calls("glBindSampler"), 1);
    EXPECT_EQ(counter.calls("glBindTexture"), 0);
    other.bind(7, options);
    EXPECT_EQ(counter.calls("glBindSampler"), 1);
    EXPECT_EQ(counter.calls("glBindTexture"), 1);
    EXPECT_EQ(counter.calls("glTexParameteri") + counter.counts().queries, 0);
    EXPECT_EQ(boundOn(7), other.name());
    EXPECT_EQ(filtersOn(7)[0], GL_LINEAR);
}

TEST_F(TextureBindTest, ModeOutOfRangeBindsWithTheFiltersOfTheTexturesLastBind) {
    options.samplingMode = SamplingMode::NearestNeighbor;
    options.mipMapMode = MipMapMode::NearestNeighbor;
    texture->bind(3, options);

    options.mipMapMode = static_cast<MipMapMode>(7);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    texture->bind(4, options);
    EXPECT_EQ(boundOn(4), texture->name());
    const auto filters = filtersOn(4);
    EXPECT_EQ(filters[0], GL_NEAREST_MIPMAP_NEAREST);
    EXPECT_EQ(filters[1], GL_NEAREST);

    options.mipMapMode = MipMapMode::Linear;
    options.samplingMode = static_cast<SamplingMode>(-3);
    texture->bind(4, options);
    EXPECT_EQ(filtersOn(4)[0], GL_NEAREST_MIPMAP_NEAREST);

    // Back in range, the next bind takes effect without reloading anything.
    options.samplingMode = SamplingMode::Bilinear;
    texture->bind(4, options);
    EXPECT_EQ(filtersOn(4)[0], GL_LINEAR_MIPMAP_LINEAR);
}

TEST(TextureDeathTest, UndecodableImagesEndStartUp) {
    ScratchDirectory dir;
    writeImage(dir.path() / "whole.png", 16, 16, ImageFormat::Png, quadrant);
    writeImage(dir.path() / "whole.jpg", 64, 64, ImageFormat::Jpeg, quadrant);
    writeImage(dir.path() / "whole.bmp", 16, 16, ImageFormat::Bmp, quadrant);
    const std::string png = testing::readFile(dir.path() / "whole.png");
    const std::string jpeg = testing::readFile(dir.path() / "whole.jpg");
    const std::string bmp = testing::readFile(dir.path() / "whole.bmp");
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"missing", (dir.path() / "nothing-here.jpg").string()},
        {"empty", dir.write("empty.png", "").string()},
        {"truncated", dir.write("truncated.png", png.substr(0, png.size() / 2)).string()},
        {"truncated jpeg", dir.write("truncated.jpg", jpeg.substr(0, jpeg.size() / 2)).string()},
        {"truncated bmp", dir.write("truncated.bmp", bmp.substr(0, bmp.size() - 100)).string()},
        {"header only", dir.write("header.png", png.substr(0, 40)).string()},
        {"not an image", dir.write("notes.jpg", "these are not pixels\n").string()},
        {"a directory", (dir.path() / "folder.png").string()},
    };
    std::filesystem::create_directory(dir.path() / "folder.png");
    for (const Case& c : cases) {
        // The game's message stands first; the second line names the file.
        // (The death test runs in a fresh process with its own scratch
        // folder, so only the file's name is known here.)
        const std::string name = std::filesystem::path(c.path).filename().string();
        EXPECT_EXIT(
            {
                dup2(2, 1);
                Texture texture(c.path);
            },
            ::testing::ExitedWithCode(255), "^Error loading Image\n[^\n]*/" + name + ": [^\n]+\n$")
            << c.what;
    }
}

// An image decoded before the context existed was checked against the usual
// texture size; the upload holds it to this GL's own limit.
TEST(TextureDeathTest, ADecodedImageOverThisGlsLimitEndsStartUp) {
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    MipChain chain;
    chain.levels.resize(1);
    chain.levels[0].width = static_cast<unsigned>(side) * 2;
    chain.levels[0].height = 1;
    chain.levels[0].pixels.assign(static_cast<size_t>(side) * 2 * 4, 255);
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Texture texture("Models/wide.png", std::move(chain), "");
        },
        ::testing::ExitedWithCode(255), "^Error loading Image\nModels/wide.png: [^\n]*" + std::to_string(side));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace quorvel::render
