// Checks the generated assets the way the game consumes them: models through
// Assimp with the game's post-processing flags, images through FreeImage,
// sounds through SDL2_mixer. Run from the repository root (the game reads its
// assets relative to the working directory).
#include <gtest/gtest.h>

#include <assimp/Importer.hpp>
#include <assimp/cimport.h>
#include <assimp/scene.h>

#include <FreeImage.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "support/Fixtures.h"

namespace {

constexpr unsigned kStaticFlags = 0x800B;
constexpr unsigned kAstronautFlags = 0x379ECB;

std::string assetPath(const std::string& relative) {
    return (quorvel::testing::sourceDirectory() / relative).string();
}

// The cross product is not normalised: its length is twice the triangle's area, and its direction
// follows the winding. Corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0), so this triangle faces +y.
// The callers use its sign or, for the volume, its full length.
aiVector3D faceNormal(const aiMesh* mesh, const aiFace& face) {
    const aiVector3D& a = mesh->mVertices[face.mIndices[0]];
    const aiVector3D& b = mesh->mVertices[face.mIndices[1]];
    const aiVector3D& c = mesh->mVertices[face.mIndices[2]];
    return (b - a) ^ (c - a);
}

// Six times the signed volume enclosed by the triangles: positive when they
// are wound counter-clockwise seen from outside, which back-face culling keeps.
double signedVolume(const aiMesh* mesh) {
    double sum = 0;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        const aiVector3D& a = mesh->mVertices[face.mIndices[0]];
        // Each term is six times the signed volume of the tetrahedron between the origin and the
        // face; on a closed mesh the parts outside the solid cancel out. The face (1,0,0),
        // (0,1,0), (0,0,1) adds 1, for a tetrahedron of volume 1/6.
        sum += a * faceNormal(mesh, face);
    }
    return sum;
}

// Share of triangles whose winding agrees with their stored vertex normals.
double windingAgreement(const aiMesh* mesh) {
    unsigned agree = 0;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        // The sum of the three vertex normals stands for the face's direction. It needs no
        // scaling, because just the sign of the dot product counts.
        aiVector3D n = mesh->mNormals[face.mIndices[0]] + mesh->mNormals[face.mIndices[1]] +
                       mesh->mNormals[face.mIndices[2]];
        if (n * faceNormal(mesh, face) > 0) ++agree;
    }
    // A triangle without area has a zero normal and counts as disagreeing. With the limit of 0.99
    // used below, one such face in 50 gives 0.98 and fails.
    return double(agree) / mesh->mNumFaces;
}

struct ModelCase {
    const char* path;
    bool closed;  // a solid whose triangles must enclose positive volume
};

// False leaves out just the volume check, which means nothing for an open surface such as the flat
// quad; the other checks run on all seven models.
const ModelCase kModels[] = {
    {"Models/SkyBoxPart.dae", false},   {"Models/Earth.dae", true},
    {"Models/Earth_medium.dae", true},  {"Models/Earth_high.dae", true},
    {"Models/Asteroid.dae", true},      {"Models/Satellit.dae", true},
    {"Models/AstronautTextureBones.dae", false},
};

TEST(AssetsModels, EveryModelImportsAsOneTexturedLitTriangleMesh) {
    for (const ModelCase& model : kModels) {
        SCOPED_TRACE(model.path);
        // The importer owns the scene, so mesh and material pointers are good until the end of
        // this turn of the loop.
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(assetPath(model.path), kStaticFlags);
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        ASSERT_EQ(scene->mNumMeshes, 1u);
        const aiMesh* mesh = scene->mMeshes[0];
        EXPECT_TRUE(mesh->HasNormals());
        EXPECT_TRUE(mesh->HasTextureCoords(0));
        // mPrimitiveTypes is a set of bits, so equality also rules out points and lines mixed in
        // with the triangles.
        EXPECT_EQ(mesh->mPrimitiveTypes, unsigned(aiPrimitiveType_TRIANGLE));
        EXPECT_GT(windingAgreement(mesh), 0.99);
        if (model.closed) {
            EXPECT_GT(signedVolume(mesh), 0.0);
        }

        const aiMaterial* material = scene->mMaterials[mesh->mMaterialIndex];
        aiString texture;
        EXPECT_EQ(aiGetMaterialTexture(material, aiTextureType_DIFFUSE, 0, &texture, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr),
                  AI_SUCCESS);
        // These are the raw strings behind Assimp's AI_MATKEY_COLOR macros; the two zeros after
        // the key are the type and index those macros fill in.
        for (const char* key : {"$clr.diffuse", "$clr.specular", "$clr.ambient"}) {
            aiColor4D colour;
            EXPECT_EQ(aiGetMaterialColor(material, key, 0, 0, &colour), AI_SUCCESS) << key;
        }
        float shininess = 0;
        // Goes in as the room available in shininess and comes back as the number of values
        // written.
        unsigned count = 1;
        EXPECT_EQ(aiGetMaterialFloatArray(material, "$mat.shininess", 0, 0, &shininess, &count), AI_SUCCESS);
        EXPECT_GT(shininess, 0.0f);
    }
}

// The quad is scaled into the sky box, the flare sprites, the gauge and the
// screen images: a 20 x 20 square in x-z facing +y, with the image's top at
// -z and its right at +x so the screen quads (turned 90 degrees about x)
// show text upright and unmirrored.
TEST(AssetsModels, QuadIsTwentySquareFacingUpWithUprightImage) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(assetPath("Models/SkyBoxPart.dae"), kStaticFlags);
    ASSERT_NE(scene, nullptr);
    const aiMesh* mesh = scene->mMeshes[0];
    // The bounds start inside out, so the first vertex replaces both whatever its position.
    aiVector3D lo(1e9f), hi(-1e9f);
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
        const aiVector3D& p = mesh->mVertices[v];
        lo = aiVector3D(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = aiVector3D(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        EXPECT_NEAR(mesh->mNormals[v].y, 1.0f, 1e-5f);
        // Maps x from -10 to 10 onto u from 0 to 1, so the image's right edge lies at +x.
        EXPECT_NEAR(mesh->mTextureCoords[0][v].x, (p.x + 10.0f) / 20.0f, 1e-5f);
        // Runs against z: z = -10 gives v = 1, the top of the image, and z = 10 gives v = 0.
        EXPECT_NEAR(mesh->mTextureCoords[0][v].y, (10.0f - p.z) / 20.0f, 1e-5f);
    }
    EXPECT_NEAR(lo.x, -10.0f, 1e-5f);
    EXPECT_NEAR(hi.x, 10.0f, 1e-5f);
    EXPECT_NEAR(lo.z, -10.0f, 1e-5f);
    EXPECT_NEAR(hi.z, 10.0f, 1e-5f);
    // Compared exactly, without a tolerance, as the quad must lie in the plane y = 0 itself.
    EXPECT_EQ(lo.y, 0.0f);
    EXPECT_EQ(hi.y, 0.0f);
    // The stored normals were checked above; this checks the winding, which decides whether
    // culling keeps the face.
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) EXPECT_GT(faceNormal(mesh, mesh->mFaces[f]).y, 0.0f);
}

TEST(AssetsModels, EarthLevelsAreSpheresOfGrowingDetailWithEquirectangularUvs) {
    unsigned previousFaces = 0;
    for (const char* path : {"Models/Earth.dae", "Models/Earth_medium.dae", "Models/Earth_high.dae"}) {
        SCOPED_TRACE(path);
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(assetPath(path), kStaticFlags);
        ASSERT_NE(scene, nullptr);
        const aiMesh* mesh = scene->mMeshes[0];
        // More than double the level before: after 1000 faces the next needs at least 2001. The
        // first level is compared with 0, so one face is enough there.
        EXPECT_GT(mesh->mNumFaces, 2 * previousFaces);
        previousFaces = mesh->mNumFaces;
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            const aiVector3D& p = mesh->mVertices[v];
            // ASSERT stops at the first bad vertex, where EXPECT would report thousands of them
            // for a wrong radius.
            ASSERT_NEAR(p.Length(), 15.0f, 1e-3f);
            // latitude from the texture's v: south pole at 0, north pole at 1
            const float latitude = std::asin(std::clamp(p.y / 15.0f, -1.0f, 1.0f));
            // The equator gives 0.5, and y = 7.5 is a latitude of 30 degrees, so v = 0.5 + 1/6,
            // about 0.667. The clamp above matters at the poles, where rounding can push y / 15
            // past 1 and asin would return NaN.
            ASSERT_NEAR(mesh->mTextureCoords[0][v].y, 0.5f + latitude / float(M_PI), 1e-3f);
        }
    }
}

// Bones and animation channels refer to nodes by name, so this search links them to the tree. It
// tests the node itself, then its children depth first, and returns null when the name is absent.
const aiNode* findNode(const aiNode* node, const std::string& name) {
    if (name == node->mName.C_Str()) return node;
    for (unsigned c = 0; c < node->mNumChildren; ++c)
        if (const aiNode* found = findNode(node->mChildren[c], name)) return found;
    return nullptr;
}

// Multiplies each parent in from the left up to the root: a node N under A under the root R gives
// R * A * N, which takes the node's space to the scene's.
aiMatrix4x4 globalTransform(const aiNode* node) {
    aiMatrix4x4 m = node->mTransformation;
    for (const aiNode* p = node->mParent; p; p = p->mParent) m = p->mTransformation * m;
    return m;
}

// Nodes hold indices into the scene's mesh list, not pointers, so the comparison is by index.
const aiNode* nodeWithMesh(const aiNode* node, unsigned mesh) {
    for (unsigned k = 0; k < node->mNumMeshes; ++k)
        if (node->mMeshes[k] == mesh) return node;
    for (unsigned c = 0; c < node->mNumChildren; ++c)
        if (const aiNode* found = nodeWithMesh(node->mChildren[c], mesh)) return found;
    return nullptr;
}

// Importer, scene and mesh live together in the fixture because the importer owns what the
// pointers lead to. Googletest builds a new fixture for each test, so the model is imported afresh
// each time.
class AssetsAstronaut : public ::testing::Test {
protected:
    void SetUp() override {
        scene = importer.ReadFile(assetPath("Models/AstronautTextureBones.dae"), kAstronautFlags);
        // A fatal failure in SetUp keeps the test body from running, so the tests below use scene
        // and mesh without checking them for null.
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        // the game draws only the last mesh: everything must be in it
        ASSERT_EQ(scene->mNumMeshes, 1u);
        mesh = scene->mMeshes[0];
    }
    Assimp::Importer importer;
    const aiScene* scene = nullptr;
    const aiMesh* mesh = nullptr;
};

TEST_F(AssetsAstronaut, SkinHasAtMostSixtyBonesAndOneToFourWeightsPerVertex) {
    ASSERT_GT(mesh->mNumBones, 0u);
    EXPECT_LE(mesh->mNumBones, 60u);
    // Assimp stores weights by bone, but the limits are per vertex, so the loop turns them around:
    // one count and one sum for each vertex.
    std::vector<int> influences(mesh->mNumVertices, 0);
    std::vector<float> total(mesh->mNumVertices, 0.0f);
    for (unsigned b = 0; b < mesh->mNumBones; ++b)
        for (unsigned w = 0; w < mesh->mBones[b]->mNumWeights; ++w) {
            const aiVertexWeight& weight = mesh->mBones[b]->mWeights[w];
            ++influences[weight.mVertexId];
            total[weight.mVertexId] += weight.mWeight;
        }
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
        ASSERT_GE(influences[v], 1) << "vertex " << v;
        ASSERT_LE(influences[v], 4) << "vertex " << v;
        // Weights must sum to 1, as 0.5 + 0.3 + 0.2 do; with a smaller sum the blended vertex
        // would be pulled towards the origin.
        ASSERT_NEAR(total[v], 1.0f, 1e-3f) << "vertex " << v;
    }
}

// In the bind pose every bone matrix the game builds (inverse mesh node
// transform x bone node transform x offset) must be the identity, or the
// astronaut is drawn torn apart before any animation.
TEST_F(AssetsAstronaut, BindPoseBoneMatricesAreIdentity) {
    const aiNode* meshNode = nodeWithMesh(scene->mRootNode, 0);
    ASSERT_NE(meshNode, nullptr);
    aiMatrix4x4 inverseMesh = globalTransform(meshNode);
    // Inverse() changes the matrix in place, so from here inverseMesh leads from scene space into
    // the mesh's space.
    inverseMesh.Inverse();
    for (unsigned b = 0; b < mesh->mNumBones; ++b) {
        const aiBone* bone = mesh->mBones[b];
        SCOPED_TRACE(bone->mName.C_Str());
        const aiNode* node = findNode(scene->mRootNode, bone->mName.C_Str());
        ASSERT_NE(node, nullptr);
        // Read from the right: the offset takes a vertex into the bone's space, the bone node
        // takes it to the scene, and the inverse takes it back to the mesh. At rest the three must
        // cancel out.
        const aiMatrix4x4 m = inverseMesh * globalTransform(node) * bone->mOffsetMatrix;
        // A default-constructed aiMatrix4x4 is the identity, not zero.
        const aiMatrix4x4 identity;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(m[r][c], identity[r][c], 1e-3f);
    }
}

// The game plays half a tick per second and loops over the duration, so a
// loop of a few seconds needs a duration of a few ticks; the limbs must turn.
TEST_F(AssetsAstronaut, AnimationLoopsInSecondsAndTurnsEveryLimb) {
    ASSERT_GE(scene->mNumAnimations, 1u);
    const aiAnimation* animation = scene->mAnimations[0];
    // At half a tick per second a duration of 4 ticks lasts 8 seconds, so the limits of 2 and 20
    // seconds allow 1 to 10 ticks.
    const double loopSeconds = animation->mDuration / 0.5;
    EXPECT_GE(loopSeconds, 2.0);
    EXPECT_LE(loopSeconds, 20.0);
    std::set<std::string> turning;
    for (unsigned c = 0; c < animation->mNumChannels; ++c) {
        const aiNodeAnim* channel = animation->mChannels[c];
        // A channel whose name matches no node would have nothing to move.
        ASSERT_NE(findNode(scene->mRootNode, channel->mNodeName.C_Str()), nullptr);
        // A single key is a fixed pose, with neither a turn nor a loop to check.
        if (channel->mNumRotationKeys < 2) continue;
        const aiQuaternion& first = channel->mRotationKeys[0].mValue;
        // The dot product of two unit quaternions is 1 for the same rotation, and -1 when one is
        // the negative of the other, which is the same rotation too; hence the absolute value
        // below.
        const aiQuaternion& last = channel->mRotationKeys[channel->mNumRotationKeys - 1].mValue;
        // seamless loop: the last key returns to the first pose
        EXPECT_NEAR(std::abs(first.w * last.w + first.x * last.x + first.y * last.y + first.z * last.z), 1.0, 1e-4)
            << channel->mNodeName.C_Str();
        for (unsigned k = 1; k < channel->mNumRotationKeys; ++k) {
            const aiQuaternion& q = channel->mRotationKeys[k].mValue;
            // The dot product is the cosine of half the angle between the poses, so below 0.999
            // means a turn of more than about 5 degrees. Comparing with the first key, not the
            // previous one, lets small steps add up.
            if (std::abs(first.w * q.w + first.x * q.x + first.y * q.y + first.z * q.z) < 0.999) {
                turning.insert(channel->mNodeName.C_Str());
                break;
            }
        }
    }
    for (const char* limb : {"UpperArm.L", "UpperArm.R", "Forearm.L", "Forearm.R", "Thigh.L", "Thigh.R", "Shin.L",
                             "Shin.R"})
        EXPECT_TRUE(turning.count(limb)) << limb << " has no rotation in the animation";
}

struct ImageCase {
    const char* path;
    int width;
    int height;
    bool blackBorder;  // added to the scene, so nothing may show at the edges
};

// The sides are powers of two, and the three Earth maps are twice as wide as high, which suits the
// equirectangular mapping checked above.
const ImageCase kImages[] = {
    {"Models/AstronautUV_work.jpg", 1024, 1024, false},
    {"Models/SatellitUV_work.jpg", 1024, 1024, false},
    {"Models/AsteroidUV_work.jpg", 1024, 512, false},
    {"Models/SkyBoxPartUV_work.png", 2048, 2048, false},
    {"Models/MoonUV_work.jpg", 1024, 512, false},
    {"Models/EarthUV_work_LOW.jpg", 1024, 512, false},
    {"Models/EarthUV_work_MEDIUM.jpg", 2048, 1024, false},
    {"Models/EarthUV_work_HIGH.jpg", 4096, 2048, false},
    {"Models/hoehenmesser_green.jpg", 512, 512, false},
    {"Models/hoehenmesser_red.jpg", 512, 512, false},
    // screen strips: squeezed to powers of two, stretched back by their quads
    {"Models/Home.jpg", 1024, 64, true},
    {"Models/Win.jpg", 1024, 64, true},
    {"Models/Landing.jpg", 1024, 64, true},
    {"Models/Gameover.jpg", 1024, 128, true},
    {"Models/Flatspin.jpg", 1024, 128, true},
    // their shadows, blended over the scene before them: black, at the same size
    {"Models/HomeShadow.png", 1024, 64, true},
    {"Models/WinShadow.png", 1024, 64, true},
    {"Models/LandingShadow.png", 1024, 64, true},
    {"Models/GameoverShadow.png", 1024, 128, true},
    {"Models/FlatspinShadow.png", 1024, 128, true},
    {"Models/Particle.jpg", 64, 64, false},
    {"Models/Lens Flare/BigGlow.bmp", 256, 256, true},
    {"Models/Lens Flare/Halo.bmp", 256, 256, true},
    {"Models/Lens Flare/HardGlow.bmp", 256, 256, true},
    {"Models/Lens Flare/Streaks.bmp", 256, 256, true},
};

// Walks the four edges and returns the highest single channel, 0 to 255. The corners are visited
// twice, which does not change a maximum.
int brightestBorderChannel(FIBITMAP* image) {
    const int w = int(FreeImage_GetWidth(image)), h = int(FreeImage_GetHeight(image));
    int brightest = 0;
    auto visit = [&](int x, int y) {
        RGBQUAD c;
        FreeImage_GetPixelColor(image, x, y, &c);
        brightest = std::max({brightest, int(c.rgbRed), int(c.rgbGreen), int(c.rgbBlue)});
    };
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    return brightest;
}

TEST(AssetsImages, EveryImageDecodesTo32BitsAtItsPlannedSize) {
    // TRUE keeps FreeImage from loading external plugins. The call is paired with
    // FreeImage_DeInitialise at the end of the test.
    FreeImage_Initialise(TRUE);
    for (const ImageCase& image : kImages) {
        SCOPED_TRACE(image.path);
        const std::string path = assetPath(image.path);
        // Takes the format from the file's leading bytes, not from its extension.
        const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
        ASSERT_NE(format, FIF_UNKNOWN);
        FIBITMAP* loaded = FreeImage_Load(format, path.c_str(), 0);
        ASSERT_NE(loaded, nullptr);
        // The conversion returns a new bitmap and leaves the loaded one alone, so both are
        // unloaded below.
        FIBITMAP* converted = FreeImage_ConvertTo32Bits(loaded);
        ASSERT_NE(converted, nullptr);
        EXPECT_NE(FreeImage_GetBits(converted), nullptr);
        EXPECT_EQ(int(FreeImage_GetWidth(converted)), image.width);
        EXPECT_EQ(int(FreeImage_GetHeight(converted)), image.height);
        if (image.blackBorder) {
            // Not exactly 0, because JPEG compression leaves faint noise in black areas.
            EXPECT_LE(brightestBorderChannel(converted), 12);
        }
        FreeImage_Unload(converted);
        FreeImage_Unload(loaded);
    }
    FreeImage_DeInitialise();
}

// A screen image is added to the scene, its shadow blended over it first:
// the shadow is black, dark (at least 60 %) wherever the image's letters are
// bright, and clear along its whole border, so the quad's edge never shows.
TEST(AssetsImages, EveryScreenImageHasAShadowUnderItsLetters) {
    FreeImage_Initialise(TRUE);
    for (const char* name : {"Home", "Win", "Landing", "Gameover", "Flatspin"}) {
        SCOPED_TRACE(name);
        const std::string imagePath = assetPath(std::string("Models/") + name + ".jpg");
        const std::string shadowPath = assetPath(std::string("Models/") + name + "Shadow.png");
        FIBITMAP* image = FreeImage_Load(FIF_JPEG, imagePath.c_str(), 0);
        FIBITMAP* loaded = FreeImage_Load(FIF_PNG, shadowPath.c_str(), 0);
        ASSERT_NE(image, nullptr);
        ASSERT_NE(loaded, nullptr);
        // With 32 bits, rgbReserved carries the pixel's alpha, which the counts below depend on.
        ASSERT_EQ(FreeImage_GetBPP(loaded), 32u) << "the shadow has an alpha channel";
        const int w = int(FreeImage_GetWidth(image)), h = int(FreeImage_GetHeight(image));
        ASSERT_EQ(int(FreeImage_GetWidth(loaded)), w);
        ASSERT_EQ(int(FreeImage_GetHeight(loaded)), h);
        // Gathered over the whole picture and checked once after the loops, so a bad shadow gives
        // one message, not one for each pixel.
        int letters = 0, uncovered = 0, coloured = 0, edge = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                RGBQUAD p, d;
                FreeImage_GetPixelColor(image, x, y, &p);
                FreeImage_GetPixelColor(loaded, x, y, &d);
                coloured += std::max({d.rgbRed, d.rgbGreen, d.rgbBlue}) > 0 ? 1 : 0;
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1) edge = std::max(edge, int(d.rgbReserved));
                // Pixels below 160 in all channels are not letters. The skip comes after the
                // colour and border checks, because those apply to the whole shadow.
                if (std::max({p.rgbRed, p.rgbGreen, p.rgbBlue}) < 160) continue;
                ++letters;
                // The limit is 153: an alpha of 152 counts as uncovered, 153 does not.
                uncovered += d.rgbReserved < 0.6 * 255 ? 1 : 0;
            }
        // Guards the next check, which a blank image without letter pixels would pass.
        EXPECT_GT(letters, 500);
        EXPECT_EQ(uncovered, 0) << "bright pixels of the image without a dark shadow under them";
        EXPECT_EQ(coloured, 0) << "the shadow is black";
        EXPECT_EQ(edge, 0) << "the shadow's alpha at its border";
        FreeImage_Unload(loaded);
        FreeImage_Unload(image);
    }
    FreeImage_DeInitialise();
}

class AssetsSounds : public ::testing::Test {
protected:
    // Opens the audio device once for the whole suite. Chunks loaded later are converted to this
    // format, signed 16-bit stereo at 44100 Hz, which is what lets peak() read them as Sint16.
    static void SetUpTestSuite() {
        // Has to come before SDL_Init, which reads the variable; the dummy driver lets the tests
        // run without a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    static double seconds(const Mix_Chunk* chunk) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        // Bytes divided by bytes per second: 44100 * 2 channels * 2 bytes is 176400, so a chunk of
        // 352800 bytes lasts 2 seconds.
        return double(chunk->alen) / (frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    }
    // largest absolute sample over a stretch of the decoded chunk, 0..1
    static double peak(const Mix_Chunk* chunk, double fromSeconds, double toSeconds) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        const Sint16* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        const long count = long(chunk->alen / sizeof(Sint16));
        // Rounds down to a whole frame before multiplying by the channels, so the stretch starts
        // on the first channel: 0.05 seconds is frame 2205, sample 4410. Both ends are held inside
        // the chunk.
        const long from = std::max(0L, long(fromSeconds * frequency) * channels);
        const long to = std::min(count, long(toSeconds * frequency) * channels);
        int best = 0;
        for (long i = from; i < to; ++i) best = std::max(best, std::abs(int(samples[i])));
        // A sample of -32768 gives exactly 1, the largest result; a stretch without samples gives
        // 0.
        return best / 32768.0;
    }
};

struct SoundCase {
    const char* path;
    double minSeconds;
    double maxSeconds;
};

TEST_F(AssetsSounds, EverySoundDecodesWithAPlausibleLengthAndLevel) {
    const SoundCase sounds[] = {
        {"Sound/DeepSpace.mp3", 30.0, 60.5},
        {"Sound/Speech.mp3", 5.0, 40.0},
        {"Sound/Scream.wav", 0.5, 3.0},
    };
    for (const SoundCase& sound : sounds) {
        SCOPED_TRACE(sound.path);
        Mix_Chunk* chunk = Mix_LoadWAV(assetPath(sound.path).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const double length = seconds(chunk);
        EXPECT_GE(length, sound.minSeconds);
        EXPECT_LE(length, sound.maxSeconds);
        const double loudest = peak(chunk, 0.0, length);
        EXPECT_GT(loudest, 0.3) << "too quiet";
        // A loudest sample of 32735 still passes, 32736 counts as clipped.
        EXPECT_LT(loudest, 0.999) << "clipped";
        Mix_FreeChunk(chunk);
    }
}

TEST_F(AssetsSounds, MusicStreamsAndItsLoopPointIsSilent) {
    // Loading as music takes a different route through SDL_mixer than loading as a chunk, so it is
    // tried on its own. Mix_Music gives no access to samples, so the file is decoded again as a
    // chunk for the silence checks.
    Mix_Music* music = Mix_LoadMUS(assetPath("Sound/DeepSpace.mp3").c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    Mix_FreeMusic(music);
    Mix_Chunk* chunk = Mix_LoadWAV(assetPath("Sound/DeepSpace.mp3").c_str());
    ASSERT_NE(chunk, nullptr);
    const double length = seconds(chunk);
    // the track fades to silence at both ends, so wrapping around cannot click
    EXPECT_LT(peak(chunk, 0.0, 0.05), 0.01);
    // Over the last 0.05 seconds no sample may go beyond 327 of 32768.
    EXPECT_LT(peak(chunk, length - 0.05, length), 0.01);
    Mix_FreeChunk(chunk);
}

}  // namespace
