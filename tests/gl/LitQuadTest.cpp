// The GLSL programs drawing real pixels: the lighting formula on a textured
// quad, mip-mapping in the distance, immediate-mode particles reaching the
// texture program, and bone skinning in the animation program. Screenshots
// of the quads go to /tmp/quorvel-render/ for a look by eye.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "RenderFixtures.h"
#include "render/ModelCatalog.h"
#include "render/Texture.h"
#include "render/Uniforms.h"
#include "support/Fixtures.h"

namespace quorvel::render {
namespace {

using testing::ImageFormat;
using testing::OffscreenTarget;
using testing::ScratchDirectory;

// The target is square, which matches the aspect ratio of 1 in the projection. Clip coordinate 0
// falls on pixel 128, and 0.5 on 128 + 0.5 * 128 = 192.
constexpr int kSize = 256;
const std::filesystem::path kScreenshots = "/tmp/quorvel-render";

// The default specular is black, so a plain Material shows only ambient plus diffuse light and the
// expected colours stay easy to work out.
struct Material {
    Vec4 diffuse{0.6f, 0.6f, 0.6f, 1};
    Vec4 specular{0, 0, 0, 1};
    Vec4 ambient{0.2f, 0.2f, 0.2f, 1};
    float shininess = 1;
};

// A drawable imported from a fixture file, without a scene class around it.
struct Drawable {
    MeshBuffers mesh;
    Vec4 diffuse, specular, ambient;
    float shininess = 0;
    ClassBounds bounds;
    // Borrows the asteroid's import settings and replaces only the path. The settings keep a bare
    // pointer into the caller's string, which lives until the import is done.
    Drawable(const std::string& path, ShaderProgram* program, const MeshHook& hook = {}) {
        ModelImportSettings settings = models::kAsteroid;
        settings.path = path.c_str();
        // Set before the import, because a hook run during it may look up its attributes in the
        // program of the buffers it is given.
        mesh.program = program;
        importModel(settings, {mesh, diffuse, specular, ambient, shininess, &bounds, hook});
    }
};

// Uploads what the render pass uploads for one object, with the game's white
// light from (1, 1, 1), and draws it.
void drawLit(const ShaderProgram& program, Drawable& object, const Mat4& model, const Mat4& view,
             const Mat4& projection, const Material& m, int unit) {
    // The colours come from the Material passed in, not from those imported into the object. The
    // unit must be the one the texture was bound to, as a sampler uniform holds only that number.
    glUseProgram(program.program);
    testing::shareView(view, projection);
    uploadInt(program, "colorTexture", unit);
    uploadMatrix(program, "modelMatrix", model);
    uploadVec4(program, "mSpecular", m.specular);
    uploadFloat(program, "mShininess", m.shininess);
    uploadColor(program, "mDiffuse", m.diffuse.x, m.diffuse.y, m.diffuse.z, m.diffuse.w);
    uploadColor(program, "mAmbient", m.ambient.x, m.ambient.y, m.ambient.z, m.ambient.w);
    object.mesh.draw();
    glUseProgram(0);
}

class LitQuadTest : public ::testing::Test {
protected:
    void SetUp() override {
        texture = testing::loadGameProgram("texture.vert", "texture.frag");
        quadPath = dir.write("quad.dae", testing::colladaDocument({testing::quad(1)})).string();
        // Without blending the target keeps the alpha and colour the shader writes, so they can be
        // compared directly instead of being mixed with the cleared background.
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
    void clear(OffscreenTarget&) {
        // Alpha 0 marks pixels nothing was drawn on. The tests rely on it to find the horizon and
        // to tell whether a quad has moved away.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // With one colour throughout, texture coordinates, filtering and mip level can't change the
    // sampled value.
    std::unique_ptr<Texture> solidTexture(std::array<unsigned char, 4> rgba) {
        testing::writeImage(dir.path() / "solid.png", 4, 4, ImageFormat::Png, [&](int, int) { return rgba; });
        return std::make_unique<Texture>((dir.path() / "solid.png").string());
    }
    ScratchDirectory dir;
    std::unique_ptr<ShaderProgram> texture;
    std::string quadPath;
    // From 3 units away, 45 degrees show about 1.24 units to each side of the centre. A quad
    // reaching from -1 to 1 covers some 80 percent of the width, so the middle pixel lies on it
    // and the corner pixel doesn't.
    const Mat4 view = lookAt(Vec3(0, 0, 3), Vec3(0, 0, 0), Vec3(0, 1, 0));
    const Mat4 projection = perspective(45, 1, 0.1f, 100);
};

// The tolerance is in steps of the 0 to 255 scale and absorbs rounding in the shader and target. A
// tolerance of 0 demands an exact match, as for the background.
void expectPixel(const std::array<int, 4>& actual, std::array<float, 4> expected, float tolerance, const char* what) {
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(actual[k], expected[k], tolerance) << what << " channel " << k;
}

TEST_F(LitQuadTest, FacingQuadShowsTextureTimesAmbientPlusDiffuseWithItsAlpha) {
    OffscreenTarget target(kSize, kSize);
    const auto image = solidTexture({200, 100, 50, 128});
    image->bind(4, DisplayOptions());
    Drawable quad(quadPath, texture.get());

    // Normal +z, light from (1, 1, 1): N.L = 1/sqrt(3).
    const float lit = 0.2f + 0.6f / std::sqrt(3.0f);
    struct Case {
        const char* what;
        Material material;
        std::array<float, 4> expected;
    };
    Material tinted;
    tinted.diffuse.x *= 6;  // top fall speed: red of diffuse and ambient times 6
    tinted.ambient.x *= 6;
    Material shiny;
    shiny.specular = {0.25f, 0.25f, 0.25f, 1};
    // An exponent of 1 leaves N.H as it is, so the highlight is 0.25 * 255 * 0.888, about 57 on
    // each colour channel.
    shiny.shininess = 1;
    // Eye straight in front: H = normalize(L + (0, 0, 1)), N.H = 0.888.
    const float highlight = 0.25f * 255 * (1 + 1 / std::sqrt(3.0f)) /
                            std::sqrt(2.0f / 3 + std::pow(1 + 1 / std::sqrt(3.0f), 2.0f));
    // The factor lit is about 0.546, so the plain case expects roughly 109, 55 and 27. With the
    // tint, red would reach 200 * 6 * 0.546 = 656 and is cut off at 255, while green and blue stay
    // put.
    const Case cases[] = {
        {"plain", Material{}, {200 * lit, 100 * lit, 50 * lit, 128}},
        {"red tint saturates red only", tinted, {255, 100 * lit, 50 * lit, 128}},
        {"specular adds on top", shiny, {200 * lit + highlight, 100 * lit + highlight, 50 * lit + highlight, 128}},
    };
    for (const Case& c : cases) {
        clear(target);
        drawLit(*texture, quad, Mat4(), view, projection, c.material, 4);
        expectPixel(target.pixel(kSize / 2, kSize / 2), c.expected, 3, c.what);
        expectPixel(target.pixel(2, 2), {0, 0, 0, 0}, 0, "background");
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(LitQuadTest, DistantCheckerboardIsAveragedByTheMipChain) {
    // 256x256 checkerboard of 2-texel squares, red and white, alpha 255.
    testing::writeImage(dir.path() / "checker.png", 256, 256, ImageFormat::Png, [](int x, int y) {
        // Whole-number division groups texels in pairs: x of 0 and 1 give 0, 2 and 3 give 1, and
        // an even sum is white. Green differs most between the two colours, 255 against 40, which
        // is why it is the channel measured.
        const bool white = ((x / 2) + (y / 2)) % 2 == 0;
        return white ? std::array<unsigned char, 4>{255, 255, 255, 255} : std::array<unsigned char, 4>{220, 40, 40, 255};
    });
    const Texture checker((dir.path() / "checker.png").string());
    Drawable quad(quadPath, texture.get());
    // A floor 40 units square, half a unit below the eye, stretching away.
    const Mat4 model = scale(translate(Mat4(), Vec3(0, -0.5f, -20)), Vec3(20, 20, 20)) *
                       rotate(Mat4(), -90, Vec3(1, 0, 0));

    auto spreadFarAway = [&](SamplingMode sampling, MipMapMode mipMapping, const char* file) {
        DisplayOptions options;
        options.samplingMode = sampling;
        options.mipMapMode = mipMapping;
        OffscreenTarget target(kSize, kSize);
        clear(target);
        checker.bind(3, options);
        drawLit(*texture, quad, model, view, projection, Material{}, 3);
        target.savePng(kScreenshots / file);
        // Six rows below the horizon, across the middle half: how much the
        // green channel (white vs red squares) varies.
        const auto pixels = target.read();
        // Rows count upwards, so the scan comes down from the top until it meets the floor. The
        // floor's far edge is 43 units from the eye and lands about 4 pixels below the middle row.
        int horizon = kSize - 1;
        while (horizon > 0 && pixels[4u * (horizon * kSize + kSize / 2) + 3] == 0) --horizon;
        const int y = horizon - 6;
        int low = 255, high = 0;
        // The floor is far wider than the view at this distance, so the middle half of the row
        // holds no background that would distort the spread.
        for (int x = kSize / 4; x < 3 * kSize / 4; ++x) {
            const int green = pixels[4u * (y * kSize + x) + 1];
            low = std::min(low, green);
            high = std::max(high, green);
        }
        return high - low;
    };
    const int mipMapped = spreadFarAway(SamplingMode::Bilinear, MipMapMode::Linear, "lit-quad-mipmapped.png");
    const int plain = spreadFarAway(SamplingMode::NearestNeighbor, MipMapMode::Off, "lit-quad-no-mipmaps.png");
    // Without mip levels far texels alias between white and red; with them
    // the far squares blend towards one pink.
    EXPECT_LT(mipMapped, 20);
    // The floor's normal points up and gets the same 0.546 of light, so unblended squares show
    // green at about 139 and 22. The widest possible spread is thus near 117, and 80 leaves room
    // below it.
    EXPECT_GT(plain, 80);
}

TEST_F(LitQuadTest, ImmediateModeTrianglesReachThePositionAttribute) {
    OffscreenTarget target(kSize, kSize);
    clear(target);
    const auto image = solidTexture({100, 200, 250, 255});
    image->bind(10, DisplayOptions());
    glUseProgram(texture->program);
    // With view and projection left as identity, the vertices are given directly in clip
    // coordinates and only the model matrix moves them.
    testing::shareView(Mat4(), Mat4());
    uploadMatrix(*texture, "modelMatrix", translate(Mat4(), Vec3(0.5f, 0, 0)));
    uploadInt(*texture, "colorTexture", 10);
    // Ambient 0.2 and full diffuse 0.6 add up to 0.8, which turns the texture's 100, 200 and 250
    // into the 80, 160 and 200 expected below.
    uploadColor(*texture, "mDiffuse", 0.6f, 0.6f, 0.6f, 1);
    uploadColor(*texture, "mAmbient", 0.2f, 0.2f, 0.2f, 1);
    // The current texture coordinate holds for the vertices that follow, so setting it once before
    // glBegin is enough.
    glTexCoord2d(0, 0);
    glBegin(GL_TRIANGLES);
    glVertex3f(-0.2f, -0.2f, 0);
    glVertex3f(0.2f, -0.2f, 0);
    glVertex3f(0, 0.2f, 0);
    glEnd();
    glUseProgram(0);
    // Moved right by the model matrix; lit as if facing the light (no normal).
    expectPixel(target.pixel(kSize * 3 / 4, kSize / 2), {80, 160, 200, 255}, 3, "particle");
    // Unmoved, the triangle would cover about 26 pixels to either side of the middle, so an empty
    // middle shows that the matrix was applied.
    expectPixel(target.pixel(kSize / 2, kSize / 2), {0, 0, 0, 0}, 0, "where it would be untransformed");
}

TEST_F(LitQuadTest, AnimationProgramMovesVerticesByTheirWeightedBones) {
    const auto animation = testing::loadGameProgram("animation.vert", "animation.frag");
    const auto image = solidTexture({255, 255, 255, 255});
    image->bind(0, DisplayOptions());
    const std::string small = dir.write("small.dae", testing::colladaDocument({testing::quad(0.1f)})).string();

    // The bones not set below stay identity. Index 59 is the last of the 60 and shows that the
    // whole array reaches the shader.
    std::vector<Mat4> bones(60);
    bones[2] = translate(Mat4(), Vec3(0.5f, 0, 0));
    bones[3] = translate(Mat4(), Vec3(-0.5f, 0, 0));
    bones[59] = translate(Mat4(), Vec3(0, 0.5f, 0));

    struct Case {
        const char* what;
        std::array<float, 4> weights, indices;
        int x, y;  // where the quad lands, pixels
    };
    // Offsets are weighted before they become pixels: a quarter of bone 2's 0.5 is 0.125, which is
    // 16 pixels, hence 144. Equal halves of 0.5 and -0.5 cancel out and leave the quad at 128.
    const Case cases[] = {
        {"one bone", {1, 0, 0, 0}, {2, 0, 0, 0}, 192, 128},
        {"the last bone", {0, 0, 0, 1}, {0, 0, 0, 59}, 128, 192},
        {"two bones cancelling", {0.5f, 0.5f, 0, 0}, {2, 3, 0, 0}, 128, 128},
        {"quarter towards a bone", {0.75f, 0.25f, 0, 0}, {0, 2, 0, 0}, 144, 128},
        {"no bone at all keeps the bind pose", {0, 0, 0, 0}, {2, 2, 2, 2}, 128, 128},
    };
    for (const Case& c : cases) {
        // Weights and indices are vertex attributes, so each case imports the quad afresh. The
        // four vertices get the same values, which moves the quad as a whole without bending it.
        Drawable figure(small, animation.get(), [&](const aiMesh&, MeshBuffers& buffers) {
            std::vector<float> weights, indices;
            for (int v = 0; v < 4; ++v) {
                weights.insert(weights.end(), c.weights.begin(), c.weights.end());
                indices.insert(indices.end(), c.indices.begin(), c.indices.end());
            }
            // The new buffers are handed to the mesh's own list. 16 is the number of floats, 4 for
            // each of the 4 vertices.
            buffers.extraBuffers.push_back(uploadAttribute(*buffers.program, "inBoneWeights", weights.data(), 16, 4));
            buffers.extraBuffers.push_back(uploadAttribute(*buffers.program, "inBoneIndices", indices.data(), 16, 4));
        });
        OffscreenTarget target(kSize, kSize);
        clear(target);
        glUseProgram(animation->program);
        // Uniform values stay with the program, so the bones uploaded here still hold when drawLit
        // selects the program again.
        uploadMatrices(*animation, "boneMatrices", bones.data(), 60);
        drawLit(*animation, figure, Mat4(), Mat4(), Mat4(), Material{}, 0);
        EXPECT_GT(target.pixel(c.x, c.y)[3], 0) << c.what;
        // Cases that land in the middle can't be checked for having left it. The quad reaches
        // about 13 pixels from its centre, so even the one at 144 starts near 131 and leaves pixel
        // 128 empty.
        if (c.x != 128 || c.y != 128) {
            EXPECT_EQ(target.pixel(128, 128)[3], 0) << c.what << ": moved away";
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace quorvel::render
