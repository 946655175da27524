// SharedUniforms: the values many draws share, in one uniform buffer that
// every program reads through two std140 blocks instead of uniforms set
// program by program:
//   - "View" (binding point 0): the camera (view and projection matrices,
//     the eye in the world) and the light. The buffer holds two: the
//     scene's camera, and the gauge's fixed camera for the overlay; a draw
//     sees the one last chosen with useView().
//   - "Placements" (binding point 1): model and normal matrices of the
//     world objects of one frame, an array a draw indexes from
//     "firstPlacement" by instance, so every asteroid in view is one
//     instance of one draw.
// A program that declares either block is tied to its binding point when it
// is linked (ShaderProgram.h). Everything written between two uploads goes
// to GL in one glBufferSubData.
//
// The buffer is made when asked for the first time after the context exists
// (world setup prepares it, app/world/ScenePrograms.h) and released with the
// world's resources, while the context lives.
#pragma once

#include <GL/glew.h>

#include <array>
#include <cstddef>
#include <vector>

#include "render/Math.h"

namespace quorvel::render {

constexpr GLuint kViewBinding = 0;
constexpr GLuint kPlacementBinding = 1;
// The length of the placement array the lit program declares (its
// "kPlacements"): 128 records of 112 bytes fit in the 16 KiB every GL 3.3
// driver allows a block.
constexpr int kMaxPlacements = 128;

enum class ViewSlot { Scene, Gauge };

// The light as the game sets it: colours and the direction it shines from.
struct Light {
    Vec3 diffuse, specular, ambient, position;
};

// The "View" block as std140 lays it out: every vec3 takes 16 bytes.
struct ViewRecord {
    float viewMatrix[16];
    float projectionMatrix[16];
    float eyePosition[4];
    float lightDiffuse[4];
    float lightSpecular[4];
    float lightAmbient[4];
    float lightPosition[4];
};
// One element of the "Placements" array: mat4 model, then mat3 normal as
// three 16-byte columns.
struct PlacementRecord {
    float modelMatrix[16];
    float normalMatrix[12];
};
static_assert(sizeof(ViewRecord) == 208 && sizeof(PlacementRecord) == 112, "std140 sizes");

// The view record of a camera and a light (the eye worked out from view).
ViewRecord viewRecord(const Mat4& view, const Mat4& projection, const Light& light);

// Ties the program's "View" and "Placements" blocks, where it has them, to
// their binding points. Called at link time.
void bindSharedBlocks(GLuint program);

class SharedUniforms {
public:
    SharedUniforms() = default;
    SharedUniforms(const SharedUniforms&) = delete;
    SharedUniforms& operator=(const SharedUniforms&) = delete;

    // Makes the buffer unless it exists. Asks GL for the offset alignment:
    // call it outside frames (world setup).
    void prepare();
    // Deletes the buffer; the next prepare() makes a new one.
    void release();

    // Writes the slot's record; only a record that changes is uploaded.
    void setView(ViewSlot slot, const ViewRecord& record);
    // Uploads what was written and lets the draws that follow see the slot
    // (bound unless it is bound already).
    void useView(ViewSlot slot);

    // Forgets the placements of the last frame.
    void clearPlacements() { placements_ = 0; }
    // Appends a model matrix (with its normal matrix); its index, or -1 when
    // the array is full.
    int addPlacement(const Mat4& model);
    int placementCount() const { return placements_; }
    // Uploads what was written and binds the placement array (unless bound).
    void usePlacements();
    // Forgets what is bound: the next use binds again (for code that bound
    // other buffers on the two binding points).
    void forgetBindings() { boundView_ = -1, placementsBound_ = false; }

    GLuint buffer() const { return buffer_; }
    // Where the records lie in the buffer, in bytes.
    std::size_t viewOffset(ViewSlot slot) const;
    std::size_t placementOffset() const { return placementOffset_; }

private:
    void upload();
    void markDirty(std::size_t begin, std::size_t end);

    GLuint buffer_ = 0;
    std::size_t slotStride_ = 0, placementOffset_ = 0, size_ = 0;
    std::array<ViewRecord, 2> views_{};
    std::array<bool, 2> viewWritten_{};
    std::array<PlacementRecord, kMaxPlacements> placementRecords_{};
    int placements_ = 0;
    int boundView_ = -1;  // the slot on the View binding point, -1 when not known
    bool placementsBound_ = false;
    std::size_t dirtyBegin_ = 0, dirtyEnd_ = 0;  // the bytes written since the last upload
    std::vector<unsigned char> staging_;        // the bytes of one upload, kept for the next
};

// The game's one set, used on the GL thread.
SharedUniforms& sharedUniforms();

}  // namespace quorvel::render
