/*
 * Collects text and panels as quads during a frame and draws them together. add() and addPanel()
 * only queue vertices on the CPU; draw() joins them into one array, panels first and then sheet by
 * sheet, uploads it and walks the sheets in the same order with a running quad offset. The index
 * buffer holds a fixed pattern that suits any quads, so it is rewritten only when a frame has more
 * quads than it covers. Atlas textures and vectors outlive the frame, while the queued vertices do
 * not.
 */
#include "render/TextBatch.h"

#include <cstddef>

#include "render/GlState.h"
#include "render/ShaderProgram.h"
#include "render/TextureSlots.h"
#include "render/TextureUnits.h"
#include "render/Uniforms.h"

namespace quorvel::render {

namespace {
// The vertex shader has to read its inputs at these same locations.
constexpr GLuint kPositionLocation = 0, kTexelLocation = 1, kColourLocation = 2;
constexpr std::size_t kFirstIndexedGlyphs = 256;
}  // namespace

TextBatch::TextBatch() : program_(std::make_unique<ShaderProgram>("Shader/text.vert", "Shader/text.frag")) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(kPositionLocation);
    glVertexAttribPointer(kPositionLocation, 2, GL_SHORT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
    glEnableVertexAttribArray(kTexelLocation);
    // Not normalised, so the shader receives texel numbers as they are; the colour below is
    // normalised, turning 0..255 into 0..1.
    glVertexAttribPointer(kTexelLocation, 2, GL_UNSIGNED_SHORT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
    glEnableVertexAttribArray(kColourLocation);
    glVertexAttribPointer(kColourLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, colour)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);  // kept by the vertex array
    // Needs the vertex array still bound, since the index buffer binding belongs to it.
    reserveIndices(kFirstIndexedGlyphs);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Drops the bytes reserveIndices() has just counted, so lastDraw() reports zeros until
    // something is drawn.
    figures_ = TextDrawFigures();
}

TextBatch::~TextBatch() {
    for (auto& [size, atlas] : atlases_)
        if (atlas.texture) glDeleteTextures(1, &atlas.texture), forgetTexture(atlas.texture);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void TextBatch::add(const GlyphSheet& sheet, const std::string& text, int x, int y, TextRgba colour) {
    Atlas& atlas = atlases_[sheet.pixelSize];
    atlas.sheet = &sheet;
    quads_.clear();
    layoutLine(sheet, text, x, y, quads_);
    for (const GlyphQuad& q : quads_) {
        const auto px = [](int value) { return static_cast<std::int16_t>(value); };
        const auto texel = [](int value) { return static_cast<std::uint16_t>(value); };
        // q.y is the lower edge, as window y grows upwards here. An 8 x 12 glyph at (10, 20) taken
        // from atlas (64, 0) spans x 10..18, y 20..32, u 64..72 and v 12 at the bottom to 0 at the
        // top, one texel per pixel. Positions are narrowed to 16 bits and must fit them.
        const std::int16_t left = px(q.x), right = px(q.x + q.width), bottom = px(q.y), top = px(q.y + q.height);
        const std::uint16_t u0 = texel(q.atlasX), u1 = texel(q.atlasX + q.width);
        const std::uint16_t vTop = texel(q.atlasY), vBottom = texel(q.atlasY + q.height);  // the sheet's rows run down
        // Lower left, lower right, upper right, upper left: the corner order that the index
        // pattern in reserveIndices() relies on.
        atlas.vertices.push_back({left, bottom, u0, vBottom, colour});
        atlas.vertices.push_back({right, bottom, u1, vBottom, colour});
        atlas.vertices.push_back({right, top, u1, vTop, colour});
        atlas.vertices.push_back({left, top, u0, vTop, colour});
    }
}

void TextBatch::addPanel(const GlyphSheet& sheet, int x0, int y0, int x1, int y1, TextRgba colour) {
    // An empty or inverted rectangle queues nothing.
    if (x1 <= x0 || y1 <= y0) return;
    atlases_[sheet.pixelSize].sheet = &sheet;  // a frame of panels alone draws too
    const auto px = [](int value) { return static_cast<std::int16_t>(value); };
    // Every corner on the middle of the solid block: whatever the rounding
    // of the interpolated texel, the fetch lands on one of its texels.
    const auto middle = [](int corner) { return static_cast<std::uint16_t>(corner + kSolidTexels / 2); };
    // All four corners carry the same texel, so the panel's whole area reads the solid block and
    // its look comes from the vertex colour.
    const std::uint16_t u = middle(sheet.solidX), v = middle(sheet.solidY);
    panels_.push_back({px(x0), px(y0), u, v, colour});
    panels_.push_back({px(x1), px(y0), u, v, colour});
    panels_.push_back({px(x1), px(y1), u, v, colour});
    panels_.push_back({px(x0), px(y1), u, v, colour});
}

bool TextBatch::empty() const {
    // The map itself cannot tell: its entries stay from frame to frame with their vertices
    // cleared.
    if (!panels_.empty()) return false;
    for (const auto& [size, atlas] : atlases_)
        if (!atlas.vertices.empty()) return false;
    return true;
}

void TextBatch::makeTexture(Atlas& atlas) {
    // Set by now, because add() and addPanel() store the sheet whenever they create an entry.
    const GlyphSheet& sheet = *atlas.sheet;
    glGenTextures(1, &atlas.texture);
    bindTextureForWriting(kTextAtlasUnit, atlas.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Only level 0 is uploaded, so the level range ends there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // The glyphs in red, their outlines in green: one texel fetch gives the
    // fragment stage both. The sheet's width is a power of two of at least
    // 64, so its rows meet GL's default 4-byte unpack alignment.
    std::vector<std::uint8_t> texels(sheet.coverage.size() * 2);
    for (std::size_t t = 0; t < sheet.coverage.size(); ++t) {
        // The two channels alternate: texel 5 fills bytes 10 and 11. The outline needs as many
        // entries as the coverage.
        texels[2 * t] = sheet.coverage[t];
        texels[2 * t + 1] = sheet.outline[t];
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, sheet.width, sheet.height, 0, GL_RG, GL_UNSIGNED_BYTE, texels.data());
}

// Quad q is corners 4q..4q+3, two triangles of the same turn.
void TextBatch::reserveIndices(std::size_t glyphs) {
    if (glyphs <= indexedGlyphs_) return;
    // Doubling keeps regrowth rare: from 256 covered quads, a frame of 600 goes to 1024.
    std::size_t count = indexedGlyphs_ ? indexedGlyphs_ : kFirstIndexedGlyphs;
    while (count < glyphs) count *= 2;
    std::vector<GLuint> indices;
    indices.reserve(count * 6);
    // Quad 2 becomes 8, 9, 10 and 8, 10, 11. The list starts from quad 0 again because
    // glBufferData replaces the whole store.
    for (GLuint q = 0; q < count; ++q)
        for (GLuint corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(4 * q + corner);
    const std::size_t bytes = indices.size() * sizeof(GLuint);
    // Writes to the index buffer of whichever vertex array is bound, so callers bind vertexArray_
    // first.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), indices.data(), GL_STATIC_DRAW);
    figures_.bytesUploaded += bytes;
    indexedGlyphs_ = count;
}

void TextBatch::draw(int windowWidth, int windowHeight) {
    // Reset before the early return, so a frame with nothing queued reports zeros.
    figures_ = TextDrawFigures();
    frame_.assign(panels_.begin(), panels_.end());
    for (auto& [size, atlas] : atlases_) frame_.insert(frame_.end(), atlas.vertices.begin(), atlas.vertices.end());
    if (frame_.empty()) return;

    glUseProgram(program_->program);
    const float windowSize[2] = {static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
    uploadVec2s(*program_, "windowSize", windowSize, 1);
    glState().apply(overlayState(Blend::Alpha, false));  // filled in wireframe too

    glBindVertexArray(vertexArray_);
    // Counts panels as well as glyphs, both being four vertices, and comes after the vertex array
    // is bound.
    reserveIndices(frame_.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t bytes = frame_.size() * sizeof(Vertex);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), frame_.data(), GL_STREAM_DRAW);
    figures_.bytesUploaded += bytes;

    // The panels go with the first draw, through that sheet's solid block.
    std::size_t firstQuad = 0, panels = panels_.size() / 4;
    figures_.panels = static_cast<int>(panels);
    for (auto& [size, atlas] : atlases_) {
        // With 2 panels and 10 glyphs the first sheet draws 12 quads, or 72 indices, from offset
        // 0. A second sheet of 5 glyphs then starts at quad 12, byte 288 of the index buffer.
        const std::size_t glyphs = atlas.vertices.size() / 4, quads = panels + glyphs;
        // A sheet used in an earlier frame but not in this one is passed over.
        if (quads == 0) continue;
        if (!atlas.texture) makeTexture(atlas);
        bindTextureOnUnit(kTextAtlasUnit, atlas.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstQuad * 6 * sizeof(GLuint)));
        figures_.drawCalls += 1;
        figures_.glyphs += static_cast<int>(glyphs);
        firstQuad += quads;
        // The panels went with this draw, so later sheets count only their own glyphs.
        panels = 0;
        // Only the vertices go; the atlas texture stays for later frames.
        atlas.vertices.clear();
    }
    panels_.clear();

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace quorvel::render
