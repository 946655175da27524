// Fixture files and helpers for the rendering tests: small COLLADA models
// and images written by the tests themselves, the game's own programs, and
// an off-screen target to read pixels back from.
#pragma once

#include <GL/glew.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/Math.h"
#include "render/ShaderProgram.h"

namespace quorvel::testing {

struct ColladaMesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;               // empty: the mesh has none
    std::vector<std::array<float, 2>> uvs;   // empty: the mesh has none
    std::vector<unsigned> indices;           // one index per corner into all arrays
    const char* primitive = "triangles";     // or "lines"
};

struct ColladaMaterial {
    Vec4 diffuse{0.5f, 0.25f, 0.125f, 1};
    Vec4 specular{0.25f, 0.25f, 0.25f, 1};
    Vec4 ambient{0.1f, 0.2f, 0.3f, 1};
    float shininess = 12;
    bool diffuseTexture = false;  // diffuse from an image instead of a colour
};

// A COLLADA document with one node per mesh, all sharing one material.
// The opening of a COLLADA file up to the material's phong block, with one
// skin image "skin.png" sampled through "skin-sampler".
const char* colladaPreamble();
std::string colladaDocument(const std::vector<ColladaMesh>& meshes, const ColladaMaterial& material = {});

// Axis-aligned cube from `low` to `high`: 24 vertices (4 per face with the
// face's normal and corner uvs), 12 triangles, counter-clockwise outside.
ColladaMesh cube(Vec3 low, Vec3 high);
// Square of side 2 * half in the x-y plane at z = 0, normal +z, uv 0..1.
ColladaMesh quad(float half);

// Writes an image with FreeImage. pixel(x, y) gives R, G, B, A with y = 0 at
// the top row. JPEG and BMP are written without alpha.
enum class ImageFormat { Png, Jpeg, Bmp };
void writeImage(const std::filesystem::path& path, int width, int height, ImageFormat format,
                const std::function<std::array<unsigned char, 4>(int x, int y)>& pixel);

// The game's program from the repository's Shader directory.
std::unique_ptr<render::ShaderProgram> loadGameProgram(const char* vertex, const char* fragment);

// Puts a camera and the game's white light from (1, 1, 1) in the shared
// "View" block every program reads, as the render pass does.
void shareView(const Mat4& view, const Mat4& projection);

// Relative luminance of a pixel (sRGB bytes made linear, weighted as the
// eye sees them), and the contrast ratio of two: 1 for equals, 21 for black
// and white, 4.5 what body text asks for against its background.
double luminance(const unsigned char* rgb);
double contrastRatio(double a, double b);

// An RGBA8 colour target with depth, bound while the object lives.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    // RGBA bytes, bottom row first.
    std::vector<unsigned char> read() const;
    std::array<int, 4> pixel(int x, int y) const;  // y from the bottom
    void savePng(const std::filesystem::path& path) const;

private:
    int width_, height_;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;  // owned
};

}  // namespace quorvel::testing
