/*
 * Turns the flare into one instanced draw over rectangles prepared in advance. The constructor
 * reads the sprites and the quad back from GL, then fills an array texture with the sprite levels
 * and a buffer with the outline rectangles; after that these stay unchanged. Each draw picks an
 * outline per element from its size on screen, adds up the rectangle counts into instance ranges,
 * and uploads matrices and ranges as uniforms. If the quad or the array cannot be made, the
 * members keep the values that make usable() false, so callers check it before drawing.
 * Construction, drawing and destruction all need the GL context current.
 */
#include "effects/FlareBatch.h"

#include <algorithm>
#include <cmath>

#include "render/MeshBuffers.h"
#include "render/ShaderProgram.h"
#include "render/TextureSlots.h"
#include "render/TextureUnits.h"
#include "render/Uniforms.h"

namespace quorvel::effects {

namespace {

// Read on the sprite's own unit, where it is drawn from too.
std::vector<SpriteLevel> readLevels(int unit, GLuint texture) {
    std::vector<SpriteLevel> levels;
    render::bindTextureForWriting(unit, texture);
    for (int level = 0;; ++level) {
        SpriteLevel read;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &read.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &read.height);
        // A level that was never defined reports size 0, which ends the list for a texture without
        // a full mip chain.
        if (read.width <= 0 || read.height <= 0) break;
        read.bgra.resize(4 * static_cast<size_t>(read.width) * static_cast<size_t>(read.height));
        // Rows of four-byte texels are already multiples of 4, so GL adds no padding and the level
        // fills the vector exactly.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_BGRA, GL_UNSIGNED_BYTE, read.bgra.data());
        levels.push_back(std::move(read));
        // 1 x 1 is the last level a chain can have, so no level past it is queried.
        if (levels.back().width == 1 && levels.back().height == 1) break;
    }
    return levels;
}

template <typename T>
std::vector<T> readBuffer(GLenum target, GLuint buffer) {
    // Buffer name 0 means there is no such buffer; the empty result makes the caller's size checks
    // fail instead of reading from nothing.
    if (buffer == 0) return {};
    GLint bytes = 0;
    glBindBuffer(target, buffer);
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &bytes);
    std::vector<T> data(static_cast<size_t>(bytes) / sizeof(T));
    if (!data.empty()) glGetBufferSubData(target, 0, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data());
    glBindBuffer(target, 0);
    return data;
}

}  // namespace

FlareBatch::FlareBatch(const std::array<GLuint, kFlareSprites>& sprites, const render::MeshBuffers& quad) {
    std::array<std::vector<SpriteLevel>, kFlareSprites> levels;
    for (size_t s = 0; s < kFlareSprites; ++s) {
        levels[s] = readLevels(render::kBigGlowUnit + static_cast<int>(s), sprites[s]);
        // The shorter side is kept because levelInUse compares it with the shortest side on
        // screen. A sprite that gave no levels gets 1, which keeps the later division and
        // logarithm well defined.
        spriteTexels_[s] = levels[s].empty() ? 1 : std::min(levels[s][0].width, levels[s][0].height);
    }
    readQuad(quad);
    makeSpriteArray(levels);
    storeOutlines(levels);
    glGenVertexArrays(1, &vertexArray_);
}

FlareBatch::~FlareBatch() {
    // The name is forgotten right after its deletion because GL may hand the same number to a
    // later texture.
    if (spriteArray_) glDeleteTextures(1, &spriteArray_), render::forgetTexture(spriteArray_);
    if (rectTexture_) glDeleteTextures(1, &rectTexture_), render::forgetTexture(rectTexture_);
    if (rectBuffer_) glDeleteBuffers(1, &rectBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

// The four sprites as the layers of one array texture, level by level as
// read: the same texels the sprites' own textures hold, so the same filtering.
void FlareBatch::makeSpriteArray(const std::array<std::vector<SpriteLevel>, kFlareSprites>& sprites) {
    const std::vector<SpriteLevel>& first = sprites[0];
    if (first.empty()) return;
    for (const std::vector<SpriteLevel>& levels : sprites) {
        // Layers of an array texture share one size and level count. Any mismatch returns before a
        // texture is generated, so spriteArray_ stays 0 and usable() reports false.
        if (levels.size() != first.size()) return;
        for (size_t l = 0; l < levels.size(); ++l)
            if (levels[l].width != first[l].width || levels[l].height != first[l].height) return;
    }
    glGenTextures(1, &spriteArray_);
    render::bindTextureForWriting(render::kFlareSpritesUnit, spriteArray_, GL_TEXTURE_2D_ARRAY);
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLsizei>(first.size()), GL_RGBA8, first[0].width,
                   first[0].height, kFlareSprites);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (int s = 0; s < kFlareSprites; ++s)
        for (size_t l = 0; l < first.size(); ++l) {
            const SpriteLevel& level = sprites[static_cast<size_t>(s)][l];
            // The z offset is the sprite index, so layer s holds sprite s, the same number draw()
            // puts in the third column of its table.
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(l), 0, 0, s, level.width, level.height, 1,
                            GL_BGRA, GL_UNSIGNED_BYTE, level.bgra.data());
        }
}

// Every sprite's outline for every deepest level, as one run of
// rectangles (four bytes each) in the buffer the vertex stage reads.
void FlareBatch::storeOutlines(const std::array<std::vector<SpriteLevel>, kFlareSprites>& sprites) {
    std::vector<CellRect> rects;
    for (size_t s = 0; s < kFlareSprites; ++s)
        for (FlareOutline& outline : outlinesOverLevels(sprites[s])) {
            // The start is taken before this outline's rectangles are appended, and both counts
            // are read before the outline is moved from. With outlines of 3 and 5 rectangles, the
            // runs are (0, 3) and (3, 5), and the next one starts at 8.
            Stored stored{static_cast<int>(rects.size()), static_cast<int>(outline.rects.size()), std::move(outline)};
            rects.insert(rects.end(), stored.outline.rects.begin(), stored.outline.rects.end());
            // Outlines arrive in level order, so the position in outlines_[s] is the deepest level
            // covered; levelInUse relies on that.
            outlines_[s].push_back(std::move(stored));
        }
    static_assert(sizeof(CellRect) == 4, "one RGBA8UI texel a rectangle");
    if (rects.empty()) rects.push_back(CellRect{});  // a buffer texture needs a texel
    glGenBuffers(1, &rectBuffer_);
    glBindBuffer(GL_TEXTURE_BUFFER, rectBuffer_);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(rects.size() * sizeof(CellRect)), rects.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    glGenTextures(1, &rectTexture_);
    render::bindTextureForWriting(render::kFlareOutlinesUnit, rectTexture_, GL_TEXTURE_BUFFER);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA8UI, rectBuffer_);
}

// The quad's plane from its first triangle: its points are an affine
// function of (u, v).
void FlareBatch::readQuad(const render::MeshBuffers& quad) {
    if (quad.faceCount == 0) return;
    const std::vector<unsigned> indices = readBuffer<unsigned>(GL_ELEMENT_ARRAY_BUFFER, quad.indexBuffer);
    const std::vector<float> positions = readBuffer<float>(GL_ARRAY_BUFFER, quad.positionBuffer);
    const std::vector<float> uvs = readBuffer<float>(GL_ARRAY_BUFFER, quad.uvBuffer);
    const std::vector<float> normals = readBuffer<float>(GL_ARRAY_BUFFER, quad.normalBuffer);
    if (indices.size() < 3) return;
    Vec3 p[3];
    float u[3], v[3];
    for (int k = 0; k < 3; ++k) {
        const size_t i = indices[static_cast<size_t>(k)];
        // Both ends of the lookup must exist: index 3 needs position floats 9 to 11 and uv floats
        // 6 and 7. Returning here leaves quadKnown_ false.
        if (3 * i + 2 >= positions.size() || 2 * i + 1 >= uvs.size()) return;
        p[k] = Vec3(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]);
        u[k] = uvs[2 * i], v[k] = uvs[2 * i + 1];
    }
    const float du1 = u[1] - u[0], dv1 = v[1] - v[0], du2 = u[2] - u[0], dv2 = v[2] - v[0];
    const float det = du1 * dv2 - dv1 * du2;
    // A determinant near zero means the three uv points lie on one line, so they fix no plane and
    // the division below would blow up.
    if (std::fabs(det) < 1e-12f) return;
    const Vec3 d1 = p[1] - p[0], d2 = p[2] - p[0];
    // Solves d1 = du1 * alongU + dv1 * alongV and the same for d2. With uvs (0,0), (1,0), (1,1)
    // the determinant is 1, alongU is d1, alongV is d2 - d1 and the origin is p[0].
    alongU_ = (d1 * dv2 - d2 * dv1) * (1 / det);
    alongV_ = (d2 * du1 - d1 * du2) * (1 / det);
    origin_ = p[0] - alongU_ * u[0] - alongV_ * v[0];
    const size_t n = indices[0];
    // The first vertex's normal stands for the whole flat quad; a mesh without normals gets the
    // zero vector.
    normal_ = 3 * n + 2 < normals.size() ? Vec3(normals[3 * n], normals[3 * n + 1], normals[3 * n + 2]) : Vec3(0, 0, 0);
    // The sign gives the winding in uv: (0,0), (1,1), (1,0) has determinant -1 and runs clockwise.
    reversed_ = det < 0;
    if (indices.size() != 6) return;  // a quad is two triangles
    for (size_t c = 0; c < 6; ++c) {
        const size_t i = indices[c];
        if (2 * i + 1 >= uvs.size()) return;
        quadCorners_[2 * c] = uvs[2 * i], quadCorners_[2 * c + 1] = uvs[2 * i + 1];
    }
    quadKnown_ = true;
}

// The element's shorter side on screen decides how deep the sampler reads.
int FlareBatch::levelInUse(const Mat4& model, int sprite, const FlareView& seenFrom) const {
    const int deepest = static_cast<int>(outlines_[static_cast<size_t>(sprite)].size()) - 1;
    // Without a window size the deepest outline is used. It covers all the levels, so it can cost
    // extra samples but cannot cut off a visible texel.
    if (seenFrom.width <= 0 || seenFrom.height <= 0) return deepest;
    const Mat4 clip = seenFrom.projection * seenFrom.view * model;
    float x[4], y[4];
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        const Vec3 q = origin_ + alongU_ * corners[k][0] + alongV_ * corners[k][1];
        const Vec4 c = clip * Vec4(q.x, q.y, q.z, 1);
        // A corner at or behind the eye has no usable screen position. The negated test also
        // catches NaN.
        if (!(c.w > 1e-6f)) return deepest;
        // Maps -1..1 to pixels: 0.5 in a window 800 wide gives 1.5 * 0.5 * 800 = 600.
        x[k] = (c.x / c.w + 1) * 0.5f * static_cast<float>(seenFrom.width);
        y[k] = (c.y / c.w + 1) * 0.5f * static_cast<float>(seenFrom.height);
    }
    float shortest = INFINITY;
    for (int k = 0; k < 4; ++k) {
        const int j = (k + 1) % 4;
        shortest = std::min(shortest, std::hypot(x[j] - x[k], y[j] - y[k]));
    }
    // A 512-texel sprite with a shortest side of 100 pixels gives log2(5.12) + 1 = 3.36, so level
    // 4. A side of length 0 gives the largest int, which the minimum brings back to the deepest
    // stored level.
    return std::min(deepest, deepestLevelInUse(spriteTexels_[static_cast<size_t>(sprite)], shortest));
}

void FlareBatch::draw(const std::vector<FlareDrawn>& elements, bool wholeQuads, const FlareView& seenFrom,
                      const render::ShaderProgram& program, GLuint sampler) {
    // Sized for all elements and cleared first, so outlineDrawn(i) gives null after an early
    // return and for elements past the limit.
    drawn_.assign(elements.size(), nullptr);
    Mat4 matrices[kMostFlareElements];
    // Per element: its first rectangle in the buffer, where its instances
    // end, its sprite.
    GLint runs[4 * kMostFlareElements] = {};
    int instances = 0;
    const size_t count = std::min(elements.size(), static_cast<size_t>(kMostFlareElements));
    for (size_t e = 0; e < count; ++e) {
        const FlareDrawn& element = elements[e];
        matrices[e] = *element.model;
        int first = 0, rects = 1;  // a whole quad is one instance
        if (!wholeQuads) {
            const std::vector<Stored>& outlines = outlines_[static_cast<size_t>(element.sprite)];
            rects = 0;
            if (!outlines.empty()) {
                const Stored& stored = outlines[static_cast<size_t>(levelInUse(*element.model, element.sprite, seenFrom))];
                first = stored.first, rects = stored.count;
                // The pointer stays valid after the call, since outlines_ is filled only during
                // construction.
                if (rects > 0) drawn_[e] = &stored.outline;
            }
        }
        // The running total marks where each element ends. Counts 3, 0 and 5 give ends 3, 3 and 8:
        // instances 0 to 2 belong to element 0, none to element 1, and 3 to 7 to element 2.
        instances += rects;  // an element with nothing but black draws no instance
        runs[4 * e] = first, runs[4 * e + 1] = instances, runs[4 * e + 2] = element.sprite;
    }
    // Unused rows repeat the total as their end, so their ranges are empty and no instance falls
    // into them.
    for (size_t e = count; e < kMostFlareElements; ++e) runs[4 * e + 1] = instances;
    if (instances == 0) return;
    if (sampler != 0) sampler_ = sampler;
    render::uploadMatrices(program, "elementMatrices", matrices, static_cast<int>(count));
    // All eight rows go up, unlike the matrices, so no row of an earlier, longer list survives in
    // the program.
    render::uploadIntVec4s(program, "elementRuns", runs, kMostFlareElements);
    render::uploadInt(program, "wholeQuads", wholeQuads ? 1 : 0);
    render::uploadInt(program, "reversed", reversed_ ? 1 : 0);
    render::uploadVec2s(program, "quadCorners", quadCorners_.data(), 6);
    render::uploadVec3(program, "quadOrigin", origin_);
    render::uploadVec3(program, "quadAlongU", alongU_);
    render::uploadVec3(program, "quadAlongV", alongV_);
    render::uploadVec3(program, "quadNormal", normal_);
    render::bindTextureOnUnit(render::kFlareSpritesUnit, spriteArray_, GL_TEXTURE_2D_ARRAY);
    render::bindSamplerOnUnit(render::kFlareSpritesUnit, sampler_);
    render::bindTextureOnUnit(render::kFlareOutlinesUnit, rectTexture_, GL_TEXTURE_BUFFER);
    // The core profile refuses to draw without a vertex array bound, even one with no attributes.
    glBindVertexArray(vertexArray_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, instances);
    glBindVertexArray(0);
}

}  // namespace quorvel::effects
