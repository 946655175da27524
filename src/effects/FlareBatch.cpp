#include "effects/FlareBatch.h"

#include <algorithm>
#include <cmath>

#include "render/MeshBuffers.h"
#include "render/ShaderProgram.h"
#include "render/TextureUnits.h"
#include "render/Uniforms.h"

namespace quorvel::effects {

namespace {

constexpr int kVertexFloats = 4;  // u, v, element, sprite

std::vector<SpriteLevel> readLevels(GLuint texture) {
    std::vector<SpriteLevel> levels;
    glBindTexture(GL_TEXTURE_2D, texture);
    for (int level = 0;; ++level) {
        SpriteLevel read;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &read.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &read.height);
        if (read.width <= 0 || read.height <= 0) break;
        read.bgra.resize(4 * static_cast<size_t>(read.width) * static_cast<size_t>(read.height));
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_BGRA, GL_UNSIGNED_BYTE, read.bgra.data());
        levels.push_back(std::move(read));
        if (levels.back().width == 1 && levels.back().height == 1) break;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    render::forgetTextureUnits();  // bound behind the record of the units
    return levels;
}

template <typename T>
std::vector<T> readBuffer(GLenum target, GLuint buffer) {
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
    for (int s = 0; s < kFlareSprites; ++s) {
        const std::vector<SpriteLevel> levels = readLevels(sprites[static_cast<size_t>(s)]);
        outlines_[static_cast<size_t>(s)] = outlinesOverLevels(levels);
        spriteTexels_[static_cast<size_t>(s)] = levels.empty() ? 1 : std::min(levels[0].width, levels[0].height);
    }
    readQuad(quad);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kVertexFloats * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kVertexFloats * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

FlareBatch::~FlareBatch() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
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
        if (3 * i + 2 >= positions.size() || 2 * i + 1 >= uvs.size()) return;
        p[k] = Vec3(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]);
        u[k] = uvs[2 * i], v[k] = uvs[2 * i + 1];
    }
    const float du1 = u[1] - u[0], dv1 = v[1] - v[0], du2 = u[2] - u[0], dv2 = v[2] - v[0];
    const float det = du1 * dv2 - dv1 * du2;
    if (std::fabs(det) < 1e-12f) return;
    const Vec3 d1 = p[1] - p[0], d2 = p[2] - p[0];
    alongU_ = (d1 * dv2 - d2 * dv1) * (1 / det);
    alongV_ = (d2 * du1 - d1 * du2) * (1 / det);
    origin_ = p[0] - alongU_ * u[0] - alongV_ * v[0];
    const size_t n = indices[0];
    normal_ = 3 * n + 2 < normals.size() ? Vec3(normals[3 * n], normals[3 * n + 1], normals[3 * n + 2]) : Vec3(0, 0, 0);
    reversed_ = det < 0;
    for (size_t k = 0; k + 2 < indices.size(); k += 3)
        for (size_t c = k; c < k + 3; ++c) {
            const size_t i = indices[c];
            if (2 * i + 1 >= uvs.size()) return;
            quadCorners_.push_back(UvPoint{uvs[2 * i], uvs[2 * i + 1]});
        }
    quadKnown_ = true;
}

// The element's shorter side on screen decides how deep the sampler reads.
int FlareBatch::levelInUse(const Mat4& model, int sprite, const FlareView& seenFrom) const {
    const int deepest = static_cast<int>(outlines_[static_cast<size_t>(sprite)].size()) - 1;
    if (seenFrom.width <= 0 || seenFrom.height <= 0) return deepest;
    const Mat4 clip = seenFrom.projection * seenFrom.view * model;
    float x[4], y[4];
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        const Vec3 q = origin_ + alongU_ * corners[k][0] + alongV_ * corners[k][1];
        const Vec4 c = clip * Vec4(q.x, q.y, q.z, 1);
        if (!(c.w > 1e-6f)) return deepest;
        x[k] = (c.x / c.w + 1) * 0.5f * static_cast<float>(seenFrom.width);
        y[k] = (c.y / c.w + 1) * 0.5f * static_cast<float>(seenFrom.height);
    }
    float shortest = INFINITY;
    for (int k = 0; k < 4; ++k) {
        const int j = (k + 1) % 4;
        shortest = std::min(shortest, std::hypot(x[j] - x[k], y[j] - y[k]));
    }
    return std::min(deepest, deepestLevelInUse(spriteTexels_[static_cast<size_t>(sprite)], shortest));
}

void FlareBatch::draw(const std::vector<FlareDrawn>& elements, bool wholeQuads, const FlareView& seenFrom,
                      const render::ShaderProgram& program) {
    vertices_.clear();
    drawn_.assign(elements.size(), FlareOutline());
    Mat4 matrices[kMostFlareElements];
    const size_t count = std::min(elements.size(), static_cast<size_t>(kMostFlareElements));
    for (size_t e = 0; e < count; ++e) {
        const FlareDrawn& element = elements[e];
        matrices[e] = *element.model;
        auto emit = [&](const UvPoint& c) {
            vertices_.insert(vertices_.end(), {c.u, c.v, static_cast<float>(e), static_cast<float>(element.sprite)});
        };
        if (wholeQuads) {
            for (const UvPoint& c : quadCorners_) emit(c);
            continue;
        }
        const std::vector<FlareOutline>& outlines = outlines_[static_cast<size_t>(element.sprite)];
        if (outlines.empty()) continue;
        drawn_[e] = outlines[static_cast<size_t>(levelInUse(*element.model, element.sprite, seenFrom))];
        if (drawn_[e].empty) continue;  // nothing but black
        // A fan of six triangles over the eight corners, turned like the quad.
        for (int t = 1; t < 7; ++t)
            for (int k : {0, reversed_ ? t + 1 : t, reversed_ ? t : t + 1})
                emit(drawn_[e].corners[static_cast<size_t>(k)]);
    }
    if (vertices_.empty()) return;
    render::uploadMatrices(program, "elementMatrices", matrices, static_cast<int>(count));
    render::uploadVec3(program, "quadOrigin", origin_);
    render::uploadVec3(program, "quadAlongU", alongU_);
    render::uploadVec3(program, "quadAlongV", alongV_);
    render::uploadVec3(program, "quadNormal", normal_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kVertexFloats));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

}  // namespace quorvel::effects
