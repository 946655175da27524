/*
 * Keeps the view and placement records in memory and mirrors them into one uniform buffer laid out
 * as view slot 0, view slot 1, then the placement array. setView and addPlacement change only the
 * memory copy and widen a dirty byte range. useView and usePlacements send that range in one
 * upload and then bind their part of the buffer if it is not bound yet. Records therefore have to
 * be written before the use call that precedes the draw.
 */
#include "render/SharedUniforms.h"

#include <algorithm>
#include <cstring>

#include "render/DrawConstants.h"

namespace quorvel::render {

namespace {

// Writes four floats, since a vec3 in the block takes the room of a vec4.
void copy3(float* to, const Vec3& v) {
    to[0] = v.x, to[1] = v.y, to[2] = v.z, to[3] = 0;
}

std::size_t alignUp(std::size_t bytes, std::size_t alignment) {
    // Rounds up to a multiple: 208 with alignment 256 gives 463 / 256 = 1, so 256, and 256 itself
    // stays 256.
    return (bytes + alignment - 1) / alignment * alignment;
}

std::size_t slotIndex(ViewSlot slot) { return slot == ViewSlot::Scene ? 0 : 1; }

}  // namespace

ViewRecord viewRecord(const Mat4& view, const Mat4& projection, const Light& light) {
    // setView compares records byte by byte. Starting from zero and filling the fourth float of
    // each vector keeps equal inputs equal there.
    ViewRecord record{};
    std::memcpy(record.viewMatrix, view.data(), sizeof record.viewMatrix);
    std::memcpy(record.projectionMatrix, projection.data(), sizeof record.projectionMatrix);
    copy3(record.eyePosition, eyePosition(view));
    copy3(record.lightDiffuse, light.diffuse);
    copy3(record.lightSpecular, light.specular);
    copy3(record.lightAmbient, light.ambient);
    copy3(record.lightPosition, light.position);
    return record;
}

void bindSharedBlocks(GLuint program) {
    const GLuint view = glGetUniformBlockIndex(program, "View");
    // A program that does not use the block reports GL_INVALID_INDEX and is left as it is.
    if (view != GL_INVALID_INDEX) glUniformBlockBinding(program, view, kViewBinding);
    const GLuint placements = glGetUniformBlockIndex(program, "Placements");
    if (placements != GL_INVALID_INDEX) glUniformBlockBinding(program, placements, kPlacementBinding);
}

// Has to run before setView or addPlacement: their byte offsets come from the layout worked out
// here, and creating the buffer empties the dirty range.
void SharedUniforms::prepare() {
    if (buffer_ != 0) return;
    // The value stands if the query writes nothing. glBindBufferRange accepts only offsets that
    // are multiples of this alignment, hence the padded stride between the views.
    GLint alignment = 256;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    const std::size_t align = static_cast<std::size_t>(std::max(alignment, 16));
    slotStride_ = alignUp(sizeof(ViewRecord), align);
    placementOffset_ = 2 * slotStride_;
    size_ = placementOffset_ + sizeof placementRecords_;
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(size_), nullptr, GL_DYNAMIC_DRAW);
    // The new buffer's contents are undefined, so both views count as unwritten and the next
    // setView is taken even if its record is the same as before.
    viewWritten_ = {};
    forgetBindings();
    dirtyBegin_ = dirtyEnd_ = 0;
}

void SharedUniforms::release() {
    if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
    buffer_ = 0;
    // GL may hand out the same buffer name again, so remembered bindings must not outlive the
    // buffer.
    forgetBindings();
}

std::size_t SharedUniforms::viewOffset(ViewSlot slot) const { return slotIndex(slot) * slotStride_; }

void SharedUniforms::markDirty(std::size_t begin, std::size_t end) {
    // Equal ends mean an empty range. Otherwise the range grows to span both: 0 to 208 joined with
    // 512 to 640 becomes 0 to 640.
    if (dirtyBegin_ == dirtyEnd_) {
        dirtyBegin_ = begin, dirtyEnd_ = end;
    } else {
        dirtyBegin_ = std::min(dirtyBegin_, begin), dirtyEnd_ = std::max(dirtyEnd_, end);
    }
}

void SharedUniforms::setView(ViewSlot slot, const ViewRecord& record) {
    const std::size_t i = slotIndex(slot);
    if (viewWritten_[i] && std::memcmp(&views_[i], &record, sizeof record) == 0) return;
    views_[i] = record;
    viewWritten_[i] = true;
    markDirty(viewOffset(slot), viewOffset(slot) + sizeof record);
}

int SharedUniforms::addPlacement(const Mat4& model) {
    // A full array gives -1 and changes nothing, so the caller has to check the index before using
    // it.
    if (placements_ >= kMaxPlacements) return -1;
    PlacementRecord& record = placementRecords_[static_cast<std::size_t>(placements_)];
    std::memcpy(record.modelMatrix, model.data(), sizeof record.modelMatrix);
    const std::array<float, 9> normal = normalMatrix(model);
    for (int c = 0; c < 3; ++c) {
        // Each column of three is spread over four floats, as the block's mat3 layout wants:
        // column 1, row 2 moves from element 5 to element 6.
        for (int r = 0; r < 3; ++r) record.normalMatrix[4 * c + r] = normal[static_cast<std::size_t>(3 * c + r)];
        record.normalMatrix[4 * c + 3] = 0;
    }
    const std::size_t begin = placementOffset_ + static_cast<std::size_t>(placements_) * sizeof(PlacementRecord);
    markDirty(begin, begin + sizeof(PlacementRecord));
    return placements_++;
}

// One glBufferSubData from the first to the last byte written; what lies
// between (a record that did not change) goes along unchanged.
void SharedUniforms::upload() {
    prepare();
    if (dirtyBegin_ == dirtyEnd_) return;
    std::vector<unsigned char>& staging = staging_;
    staging.resize(dirtyEnd_ - dirtyBegin_);
    // Each pass copies one contiguous piece, ending at a record, a gap or the end of the dirty
    // range. With a stride of 256, byte 300 lies in view 1 at offset 44.
    for (std::size_t byte = dirtyBegin_; byte < dirtyEnd_;) {
        const unsigned char* from = nullptr;
        std::size_t available = 0;
        if (byte < placementOffset_) {
            const std::size_t i = byte / slotStride_, within = byte % slotStride_;
            if (within < sizeof(ViewRecord)) {
                from = reinterpret_cast<const unsigned char*>(&views_[i]) + within;
                available = sizeof(ViewRecord) - within;
            } else {
                available = slotStride_ - within;  // padding between records
            }
        } else {
            from = reinterpret_cast<const unsigned char*>(placementRecords_.data()) + (byte - placementOffset_);
            available = size_ - byte;
        }
        const std::size_t n = std::min(available, dirtyEnd_ - byte);
        if (from)
            std::memcpy(&staging[byte - dirtyBegin_], from, n);
        else
            std::memset(&staging[byte - dirtyBegin_], 0, n);
        byte += n;
    }
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
    glBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(dirtyBegin_), static_cast<GLsizeiptr>(staging.size()),
                    staging.data());
    dirtyBegin_ = dirtyEnd_ = 0;
}

void SharedUniforms::useView(ViewSlot slot) {
    // Comes before the early return because the record may have changed while its slot stayed
    // bound.
    upload();
    if (boundView_ == static_cast<int>(slotIndex(slot))) return;
    boundView_ = static_cast<int>(slotIndex(slot));
    // Switching views moves only the bound range. boundView_ is right only as long as no other
    // code rebinds this binding point.
    glBindBufferRange(GL_UNIFORM_BUFFER, kViewBinding, buffer_, static_cast<GLintptr>(viewOffset(slot)),
                      static_cast<GLsizeiptr>(sizeof(ViewRecord)));
}

void SharedUniforms::usePlacements() {
    upload();
    if (placementsBound_) return;
    placementsBound_ = true;
    // The range covers the whole array at full capacity, so placements added later need an upload
    // but no new binding.
    glBindBufferRange(GL_UNIFORM_BUFFER, kPlacementBinding, buffer_, static_cast<GLintptr>(placementOffset_),
                      static_cast<GLsizeiptr>(sizeof placementRecords_));
}

SharedUniforms& sharedUniforms() {
    static SharedUniforms shared;
    return shared;
}

}  // namespace quorvel::render
