// TextBatch: the text of a frame, drawn the way a GPU likes it. Each glyph
// sheet becomes an atlas texture once (two bytes a texel: the glyph's
// coverage and its outline's); the lines queued during a frame become quads
// of 12-byte vertices in one vertex buffer, uploaded once, and one indexed
// draw per sheet used (one in a frame of one HUD scale) puts them on the
// screen, each glyph with its dark outline under it in the same fragment.
// Panels (one-colour rectangles behind a block of lines) are quads of the
// same buffer that show the atlas's solid block; they lead the frame's
// first draw, so they lie under all its text and cost no draw of their own.
// The quads' corners are whole pixels and their texels map one to one, so
// the fragment stage fetches a texel without filtering: the glyphs stay
// exactly as the rasteriser made them.
//
// Nothing is read back from GL: the window's size comes from the caller.
// The atlases are bound on their own unit (TextureSlots.h), and the state
// the text is drawn in goes through the GL state's owner (GlState.h).
//
// Owns its program ("Shader/text.vert", "Shader/text.frag"), vertex array,
// vertex and index buffers and atlas textures; the destructor deletes them,
// so it goes while the context still lives.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/GlyphSheet.h"

namespace quorvel::render {

class ShaderProgram;

struct TextRgba {
    std::uint8_t r, g, b, a;
};

// What the last draw cost: for tests and the benchmark.
struct TextDrawFigures {
    int drawCalls = 0;
    int glyphs = 0;
    int panels = 0;
    std::size_t bytesUploaded = 0;  // vertices, and indices when their buffer grew
};

class TextBatch {
public:
    // Compiles the program (a start-up failure if it does not build) and
    // makes the empty buffers.
    TextBatch();
    ~TextBatch();
    TextBatch(const TextBatch&) = delete;
    TextBatch& operator=(const TextBatch&) = delete;

    // Queues a line whose baseline starts at window pixel (x, y). The sheet
    // must live until the batch goes (its atlas is made from it at the first
    // draw that uses it); sheets are told apart by their pixel size.
    void add(const GlyphSheet& sheet, const std::string& text, int x, int y, TextRgba colour);
    // Queues a panel of one colour, blended by its alpha, over window pixels
    // [x0, x1) x [y0, y1), under every line of the frame whenever it is
    // queued. The sheet is as for add().
    void addPanel(const GlyphSheet& sheet, int x0, int y0, int x1, int y1, TextRgba colour);

    bool empty() const;

    // Draws and forgets what is queued, over the picture: no depth test,
    // alpha blending, filled polygons, whatever the scene was drawn in.
    // Leaves its program in use and vertex array 0 bound.
    void draw(int windowWidth, int windowHeight);

    const TextDrawFigures& lastDraw() const { return figures_; }

private:
    struct Vertex {
        std::int16_t x, y;   // window pixels
        std::uint16_t u, v;  // atlas texels
        TextRgba colour;
    };
    struct Atlas {
        const GlyphSheet* sheet = nullptr;
        GLuint texture = 0;             // owned; 0 until the first draw that uses it
        std::vector<Vertex> vertices;   // this frame's quads, four corners each
    };

    void makeTexture(Atlas& atlas);
    void reserveIndices(std::size_t glyphs);

    std::unique_ptr<ShaderProgram> program_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;  // owned
    std::size_t indexedGlyphs_ = 0;   // quads the index buffer covers
    std::map<int, Atlas> atlases_;    // by the sheet's pixel size
    std::vector<Vertex> panels_;      // this frame's panels, four corners each
    std::vector<Vertex> frame_;       // the frame's vertices: the panels, then all sheets in a row
    std::vector<GlyphQuad> quads_;    // scratch for layout
    TextDrawFigures figures_;
};

}  // namespace quorvel::render
