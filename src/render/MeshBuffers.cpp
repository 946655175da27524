/*
 * Draws, frees and lends the GL objects of one mesh. The borrowed flag steers release(): an owner
 * deletes its names, a borrower only forgets them, so several records can share one set without
 * deleting it twice. Both draws test vertexArray, which release() zeroes, so a released or unbuilt
 * record draws nothing.
 */
#include "render/MeshBuffers.h"

namespace quorvel::render {

namespace {
void deleteBuffer(GLuint& name) {
    if (name != 0) glDeleteBuffers(1, &name);
    name = 0;
}
}  // namespace

void MeshBuffers::draw() const {
    if (vertexArray == 0) return;
    glBindVertexArray(vertexArray);
    // The null pointer is byte offset 0 in the element buffer that the vertex array recorded.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(3 * faceCount), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void MeshBuffers::drawInstances(int count) const {
    if (vertexArray == 0 || count <= 0) return;
    glBindVertexArray(vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(3 * faceCount), GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

void MeshBuffers::release() {
    if (borrowed) {
        vertexArray = positionBuffer = normalBuffer = indexBuffer = uvBuffer = 0;
        extraBuffers.clear();
        faceCount = 0;
        borrowed = false;
        return;
    }
    deleteBuffer(indexBuffer);
    deleteBuffer(positionBuffer);
    deleteBuffer(normalBuffer);
    deleteBuffer(uvBuffer);
    for (GLuint& extra : extraBuffers) deleteBuffer(extra);
    extraBuffers.clear();
    if (vertexArray != 0) glDeleteVertexArrays(1, &vertexArray);
    vertexArray = 0;
    faceCount = 0;
}

void MeshBuffers::borrowFrom(const MeshBuffers& owner) {
    // Deletes what this record owns before its names are overwritten; otherwise those GL objects
    // would leak.
    release();
    vertexArray = owner.vertexArray;
    positionBuffer = owner.positionBuffer;
    normalBuffer = owner.normalBuffer;
    indexBuffer = owner.indexBuffer;
    uvBuffer = owner.uvBuffer;
    extraBuffers = owner.extraBuffers;
    faceCount = owner.faceCount;
    borrowed = true;
}

}  // namespace quorvel::render
