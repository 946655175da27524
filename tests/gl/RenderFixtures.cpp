/*
 * Builds inputs for the GL tests and reads back what they draw. One half writes model and texture
 * files: cube and quad fill a ColladaMesh, colladaDocument turns meshes and one material into
 * COLLADA text through small string helpers, and writeImage saves computed pixels. The other half
 * draws off screen: an OffscreenTarget binds itself on construction, so later draws land in it,
 * and its read functions take from whatever framebuffer is bound at that moment. The luminance and
 * contrast functions then judge the bytes read back. GL calls need a current context.
 */
#include "RenderFixtures.h"

#include <algorithm>
#include <cmath>

#include <FreeImage.h>

#include <sstream>

#include "app/draw/ShaderConstants.h"
#include "render/SharedUniforms.h"
#include "support/Fixtures.h"

namespace quorvel::testing {

namespace {

// Separates the values by single spaces, with none at the ends. The stream keeps its default
// precision of six significant digits, so 0.12345678 is written as 0.123457.
std::string floats(const std::vector<float>& values) {
    std::ostringstream out;
    for (size_t i = 0; i < values.size(); ++i) out << (i ? " " : "") << values[i];
    return out.str();
}

std::string colour(const Vec4& c) {
    std::ostringstream out;
    out << c.x << " " << c.y << " " << c.z << " " << c.w;
    return out.str();
}

// Each character of params names one component, so its length must equal stride. The array counts
// floats and the accessor counts elements: four positions give 12 floats, stride 3 and an accessor
// count of 4.
std::string source(const std::string& id, const std::vector<float>& values, const char* params, int stride) {
    std::ostringstream out;
    out << "<source id=\"" << id << "\"><float_array id=\"" << id << "-array\" count=\"" << values.size() << "\">"
        << floats(values) << "</float_array><technique_common><accessor source=\"#" << id << "-array\" count=\""
        << values.size() / stride << "\" stride=\"" << stride << "\">";
    for (const char* p = params; *p; ++p) out << "<param name=\"" << *p << "\" type=\"float\"/>";
    out << "</accessor></technique_common></source>";
    return out.str();
}

}  // namespace

// Stops inside the open phong element. The caller appends the material's colours and must then
// close phong, technique, profile_COMMON, effect and library_effects, as colladaDocument does. The
// skin.png image is declared even when the material has no texture.
const char* colladaPreamble() {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
<asset><unit name="meter" meter="1"/><up_axis>Y_UP</up_axis></asset>
<library_images><image id="skin"><init_from>skin.png</init_from></image></library_images>
<library_effects><effect id="fx"><profile_COMMON>
<newparam sid="skin-surface"><surface type="2D"><init_from>skin</init_from></surface></newparam>
<newparam sid="skin-sampler"><sampler2D><source>skin-surface</source></sampler2D></newparam>
<technique sid="common"><phong>)";
}

// Gives each mesh its own geometry and node, numbered from 0, and binds them all to the same
// material. An empty mesh list still yields a closed document, with no geometry and no node.
std::string colladaDocument(const std::vector<ColladaMesh>& meshes, const ColladaMaterial& material) {
    std::ostringstream doc;
    doc << colladaPreamble();
    doc << "<ambient><color>" << colour(material.ambient) << "</color></ambient>";
    if (material.diffuseTexture)
        doc << R"(<diffuse><texture texture="skin-sampler" texcoord="UVMap"/></diffuse>)";
    else
        doc << "<diffuse><color>" << colour(material.diffuse) << "</color></diffuse>";
    doc << "<specular><color>" << colour(material.specular) << "</color></specular>";
    doc << "<shininess><float>" << material.shininess << "</float></shininess>";
    doc << R"(</phong></technique></profile_COMMON></effect></library_effects>
<library_materials><material id="mat"><instance_effect url="#fx"/></material></library_materials>
<library_geometries>)";
    for (size_t m = 0; m < meshes.size(); ++m) {
        const ColladaMesh& mesh = meshes[m];
        const std::string id = "mesh" + std::to_string(m);
        std::vector<float> p, n, t;
        for (const Vec3& v : mesh.positions) p.insert(p.end(), {v.x, v.y, v.z});
        for (const Vec3& v : mesh.normals) n.insert(n.end(), {v.x, v.y, v.z});
        for (const auto& v : mesh.uvs) t.insert(t.end(), {v[0], v[1]});
        doc << "<geometry id=\"" << id << "\"><mesh>" << source(id + "-pos", p, "XYZ", 3);
        // Normals and texture coordinates are optional. A source skipped here must have its input
        // skipped below under the same condition, or the input would refer to an id that does not
        // exist.
        if (!n.empty()) doc << source(id + "-nrm", n, "XYZ", 3);
        if (!t.empty()) doc << source(id + "-uv", t, "ST", 2);
        // COLLADA reaches positions indirectly: the primitive's VERTEX input names this vertices
        // element, which in turn names the position source.
        doc << "<vertices id=\"" << id << "-vtx\"><input semantic=\"POSITION\" source=\"#" << id
            << "-pos\"/></vertices>";
        // Two indices make a line and three a triangle, so the cube's 36 indices give a count of
        // 12. Any primitive other than "lines" is counted in threes.
        const bool lines = std::string(mesh.primitive) == "lines";
        doc << "<" << mesh.primitive << " material=\"surface\" count=\"" << mesh.indices.size() / (lines ? 2 : 3)
            << "\"><input semantic=\"VERTEX\" source=\"#" << id << "-vtx\" offset=\"0\"/>";
        // All inputs share offset 0, so one index picks position, normal and texture coordinate
        // together. The arrays that are present must therefore run parallel, one entry per vertex.
        if (!n.empty()) doc << "<input semantic=\"NORMAL\" source=\"#" << id << "-nrm\" offset=\"0\"/>";
        if (!t.empty()) doc << "<input semantic=\"TEXCOORD\" source=\"#" << id << "-uv\" offset=\"0\" set=\"0\"/>";
        doc << "<p>";
        for (size_t i = 0; i < mesh.indices.size(); ++i) doc << (i ? " " : "") << mesh.indices[i];
        doc << "</p></" << mesh.primitive << "></mesh></geometry>";
    }
    doc << "</library_geometries><library_visual_scenes><visual_scene id=\"scene\">";
    for (size_t m = 0; m < meshes.size(); ++m) {
        // The symbol "surface" matches the primitive's material attribute, and "UVMap" matches the
        // texcoord name in the diffuse texture. Changing one side alone breaks the link.
        doc << "<node id=\"node" << m << "\"><instance_geometry url=\"#mesh" << m
            << R"("><bind_material><technique_common><instance_material symbol="surface" target="#mat">)"
            << R"(<bind_vertex_input semantic="UVMap" input_semantic="TEXCOORD" input_set="0"/>)"
            << "</instance_material></technique_common></bind_material></instance_geometry></node>";
    }
    doc << R"(</visual_scene></library_visual_scenes><scene><instance_visual_scene url="#scene"/></scene>
</COLLADA>
)";
    return doc.str();
}

// Makes 24 vertices instead of 8, because a corner needs a different normal on each of its three
// faces. Each component of lo must be below that of hi, or the winding no longer matches the
// normals.
ColladaMesh cube(Vec3 lo, Vec3 hi) {
    ColladaMesh mesh;
    // Each face: normal and its four corners counter-clockwise seen from outside.
    const struct {
        Vec3 normal;
        Vec3 corners[4];
    } faces[] = {
        {{1, 0, 0}, {{hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}}},
        {{-1, 0, 0}, {{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}}},
        {{0, 1, 0}, {{lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}}},
        {{0, -1, 0}, {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}}},
        {{0, 0, 1}, {{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}}},
        {{0, 0, -1}, {{hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}}},
    };
    const std::array<float, 2> corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& face : faces) {
        // Taken before the face's corners are added, so the indices point at them: the third face
        // starts at 8 and adds 8 9 10 and 8 10 11.
        const unsigned base = static_cast<unsigned>(mesh.positions.size());
        for (int k = 0; k < 4; ++k) {
            mesh.positions.push_back(face.corners[k]);
            mesh.normals.push_back(face.normal);
            mesh.uvs.push_back(corners[k]);
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

// A square of side 2 * half in the plane z = 0, counter-clockwise seen from +z, where its normals
// point.
ColladaMesh quad(float half) {
    ColladaMesh mesh;
    mesh.positions = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
    mesh.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// The callback sees y = 0 as the top row, unlike OffscreenTarget, whose rows start at the bottom.
// JPEG and BMP are saved with 24 bits, so alpha survives only in PNG, and JPEG colours come back
// only approximately.
void writeImage(const std::filesystem::path& path, int width, int height, ImageFormat format,
                const std::function<std::array<unsigned char, 4>(int x, int y)>& pixel) {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 32);
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, height - 1 - y);  // scan line 0 is the bottom
        for (int x = 0; x < width; ++x) {
            const auto rgba = pixel(x, y);
            // The FI_RGBA constants hide FreeImage's byte order, which differs between platforms.
            row[4 * x + FI_RGBA_RED] = rgba[0];
            row[4 * x + FI_RGBA_GREEN] = rgba[1];
            row[4 * x + FI_RGBA_BLUE] = rgba[2];
            row[4 * x + FI_RGBA_ALPHA] = rgba[3];
        }
    }
    if (format == ImageFormat::Png) {
        FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
    } else {
        FIBITMAP* opaque = FreeImage_ConvertTo24Bits(bitmap);
        FreeImage_Save(format == ImageFormat::Jpeg ? FIF_JPEG : FIF_BMP, opaque, path.c_str(),
                       format == ImageFormat::Jpeg ? JPEG_QUALITYSUPERB : 0);
        FreeImage_Unload(opaque);
    }
    FreeImage_Unload(bitmap);
}

std::unique_ptr<render::ShaderProgram> loadGameProgram(const char* vertex, const char* fragment) {
    const std::filesystem::path shaders = sourceDirectory() / "Shader";
    return std::make_unique<render::ShaderProgram>((shaders / vertex).string(), (shaders / fragment).string(),
                                                   app::gameShaderConstants());
}

// Fills the Scene slot before selecting it. A later call overwrites the same slot, so the last
// camera given is the one in use.
void shareView(const Mat4& view, const Mat4& projection) {
    const Vec3 white(1, 1, 1);
    render::SharedUniforms& shared = render::sharedUniforms();
    shared.prepare();
    shared.setView(render::ViewSlot::Scene, render::viewRecord(view, projection, {white, white, white, white}));
    shared.useView(render::ViewSlot::Scene);
}

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The viewport is not part of the framebuffer object, so binding alone would leave the
    // previous size in force.
    glViewport(0, 0, width, height);
}

// Drawing goes back to the default framebuffer, but the viewport keeps the target's size.
OffscreenTarget::~OffscreenTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

std::vector<unsigned char> OffscreenTarget::read() const {
    std::vector<unsigned char> pixels(4u * width_ * height_);
    // Rows must be packed without padding to fit the buffer: at width 5 a row has 20 bytes, which
    // an alignment of 8 would stretch to 24.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::array<int, 4> OffscreenTarget::pixel(int x, int y) const {
    unsigned char p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

void OffscreenTarget::savePng(const std::filesystem::path& path) const {
    const std::vector<unsigned char> pixels = read();
    FIBITMAP* bitmap = FreeImage_Allocate(width_, height_, 32);
    for (int y = 0; y < height_; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);  // both bottom-up
        for (int x = 0; x < width_; ++x) {
            const unsigned char* p = &pixels[4u * (y * width_ + x)];
            row[4 * x + FI_RGBA_RED] = p[0];
            row[4 * x + FI_RGBA_GREEN] = p[1];
            row[4 * x + FI_RGBA_BLUE] = p[2];
            // The frame's own alpha is dropped, since blending can leave it below 255 and the
            // saved picture would then look see-through.
            row[4 * x + FI_RGBA_ALPHA] = 255;
        }
    }
    std::filesystem::create_directories(path.parent_path());
    FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
    FreeImage_Unload(bitmap);
}

// Relative luminance of an sRGB pixel, from 0 for black to 1 for white; a fourth byte is ignored.
// Bytes are made linear before weighting, so grey 128 gives about 0.216, not 0.5.
double luminance(const unsigned char* p) {
    const auto linear = [](unsigned char byte) {
        const double c = byte / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

// The order of the arguments does not matter. The 0.05 keeps black from dividing by zero and caps
// the ratio at 1.05 / 0.05 = 21. Against white, a ratio of 4.5 needs a luminance of at most about
// 0.183.
double contrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace quorvel::testing
