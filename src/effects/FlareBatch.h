// Drawing the lens flare in one call: every visible element as the cells
// of its sprite that visible texels can colour (FlareOutline.h) over the mip
// levels its size on screen can reach, instead of the whole quad; or the
// whole quad when the flare is drawn opaque (transparency off), where black
// covers the scene.
//
// Nothing is uploaded per frame but uniforms. The outlines of every sprite
// and level sit in one buffer the vertex stage reads (one instance a
// rectangle, six corners each); a table of eight rows gives each element
// its run of instances, its outline and its sprite. The vertex stage places
// each corner on the flare quad through its element's matrix; the fragment
// stage samples the element's layer of one array texture that holds the
// four sprites, so every fragment takes one texture read and no branch.
//
// Made at world setup, when the four sprites and the quad are on the GPU:
// it reads their texels and the quad's corners back once.
#pragma once

#include <GL/glew.h>

#include <array>
#include <vector>

#include "effects/FlareOutline.h"
#include "render/Math.h"

namespace quorvel::render {
class ShaderProgram;
struct MeshBuffers;
}  // namespace quorvel::render

namespace quorvel::effects {

// The four sprites, in the order of their units (render::kBigGlowUnit on)
// and of their layers in the array texture. The array and the outlines'
// rectangles have units of their own (render/TextureSlots.h).
constexpr int kFlareSprites = 4;
// At most this many elements in one draw (the flare has seven).
constexpr int kMostFlareElements = 8;

struct FlareDrawn {
    const Mat4* model;  // the element's matrix
    int sprite;         // its texture unit minus render::kBigGlowUnit
};

// Where the flare is seen from: the camera's matrices and the window.
struct FlareView {
    Mat4 view, projection;
    int width = 0, height = 0;  // pixels; 0 when not known (every level counts then)
};

class FlareBatch {
public:
    // The sprites' texture names in unit order, and the quad every element draws.
    FlareBatch(const std::array<GLuint, kFlareSprites>& sprites, const render::MeshBuffers& quad);
    ~FlareBatch();
    FlareBatch(const FlareBatch&) = delete;
    FlareBatch& operator=(const FlareBatch&) = delete;

    // False when the quad or the sprites could not be read, or the sprites
    // differ in size: the caller draws element by element.
    bool usable() const { return quadKnown_ && spriteArray_ != 0; }

    // Draws up to kMostFlareElements elements, in order, with the program
    // (Shader/flare.vert and flare.frag; current, light, camera and
    // material set) and the sampler of the player's filters (0 keeps the
    // last one). Whole quads, in the quad's own triangles, when wholeQuads:
    // drawn opaque, black covers the scene, and in wireframe the quad's
    // edges are the picture.
    void draw(const std::vector<FlareDrawn>& elements, bool wholeQuads, const FlareView& seenFrom,
              const render::ShaderProgram& program, GLuint sampler);

    // The outline the last draw used for element i (for tests and benchmarks);
    // null for whole quads and for elements with nothing visible.
    const FlareOutline* outlineDrawn(size_t i) const { return drawn_[i]; }

private:
    struct Stored {  // an outline's run in the rectangles' buffer
        int first = 0, count = 0;
        FlareOutline outline;
    };

    void readQuad(const render::MeshBuffers& quad);
    void makeSpriteArray(const std::array<std::vector<SpriteLevel>, kFlareSprites>& sprites);
    void storeOutlines(const std::array<std::vector<SpriteLevel>, kFlareSprites>& sprites);
    int levelInUse(const Mat4& model, int sprite, const FlareView& seenFrom) const;

    std::array<std::vector<Stored>, kFlareSprites> outlines_;  // by deepest level
    std::array<int, kFlareSprites> spriteTexels_{};            // level 0's width
    Vec3 origin_, alongU_, alongV_, normal_;  // quad point = origin + u alongU + v alongV
    bool quadKnown_ = false;
    bool reversed_ = false;        // the quad's front is clockwise in (u, v)
    std::array<float, 12> quadCorners_{};  // the quad's two triangles, (u, v) of each corner
    GLuint vertexArray_ = 0;       // owned; no attributes, the vertex stage pulls
    GLuint spriteArray_ = 0;       // owned: the four sprites as layers, with their levels
    GLuint rectBuffer_ = 0, rectTexture_ = 0;  // owned: every outline's rectangles
    GLuint sampler_ = 0;
    std::vector<const FlareOutline*> drawn_;
};

}  // namespace quorvel::effects
