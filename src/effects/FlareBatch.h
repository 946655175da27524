// Drawing the lens flare in one call: every visible element as the octagon
// around its sprite's visible texels (FlareOutline.h) over the mip levels
// its size on screen can reach, instead of the whole quad; or the whole
// quad when the flare is drawn opaque (transparency off), where black
// covers the scene. The vertex stage places each corner on the flare quad
// through its element's matrix; the fragment stage samples the element's
// sprite (units 6 to 9).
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

// The sprites by texture unit: big glow 6, halo 7, hard glow 8, streaks 9.
constexpr int kFirstFlareUnit = 6, kFlareSprites = 4;
// At most this many elements in one draw (the flare has seven).
constexpr int kMostFlareElements = 8;

struct FlareDrawn {
    const Mat4* model;  // the element's matrix
    int sprite;         // its texture unit minus kFirstFlareUnit
};

// Where the flare is seen from: the camera's matrices and the window.
struct FlareView {
    Mat4 view, projection;
    int width = 0, height = 0;  // pixels; 0 when not known (every level counts then)
};

class FlareBatch {
public:
    // The sprites' texture names by unit, and the quad every element draws.
    FlareBatch(const std::array<GLuint, kFlareSprites>& sprites, const render::MeshBuffers& quad);
    ~FlareBatch();
    FlareBatch(const FlareBatch&) = delete;
    FlareBatch& operator=(const FlareBatch&) = delete;

    // False when the quad could not be read: the caller draws element by element.
    bool usable() const { return quadKnown_; }

    // Draws up to kMostFlareElements elements, in order, with the program
    // (Shader/flare.vert and flare.frag; current, light, camera and
    // material set). Whole quads, in the quad's own triangles, when
    // wholeQuads: drawn opaque, black covers the scene, and in wireframe the
    // quad's edges are the picture.
    void draw(const std::vector<FlareDrawn>& elements, bool wholeQuads, const FlareView& seenFrom,
              const render::ShaderProgram& program);

    // The outline the last draw used for element i (for tests and benchmarks);
    // empty for whole quads and for elements with nothing visible.
    const FlareOutline& outlineDrawn(size_t i) const { return drawn_[i]; }

private:
    void readQuad(const render::MeshBuffers& quad);
    int levelInUse(const Mat4& model, int sprite, const FlareView& seenFrom) const;

    std::array<std::vector<FlareOutline>, kFlareSprites> outlines_;  // by deepest level
    std::array<int, kFlareSprites> spriteTexels_{};                  // level 0's width
    Vec3 origin_, alongU_, alongV_, normal_;  // quad point = origin + u alongU + v alongV
    bool quadKnown_ = false;
    bool reversed_ = false;  // the quad's front is clockwise in (u, v)
    std::vector<UvPoint> quadCorners_;  // the quad's triangles, three corners each
    GLuint vertexArray_ = 0, buffer_ = 0;  // owned
    std::vector<float> vertices_;
    std::vector<FlareOutline> drawn_;
};

}  // namespace quorvel::effects
