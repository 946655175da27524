// MeshBuffers: the GL side of one imported mesh — a vertex array object that
// records one element buffer and one tightly packed float buffer per vertex
// attribute (not interleaved) — and the one draw call every mesh-bearing
// scene object issues (or one instanced draw for every object of a class in
// view).
//
// A record either owns its GL objects or borrows them. The resource cache
// (ResourceCache.h) owns one record per model file; every scene object of a
// class holds a borrowed copy (borrowFrom()), whose release() only forgets the
// names. An owning record releases its GL objects when it is destroyed or
// refilled: the index, position, normal and uv buffers, then any extra
// buffers a per-mesh import hook added (the astronaut's bone weights and
// bone indices, in the order added), then the vertex array. A buffer whose
// source data the file lacks is never generated and stays 0.
#pragma once

#include <GL/glew.h>

#include <vector>

namespace quorvel::render {

class ShaderProgram;

struct MeshBuffers {
    MeshBuffers() = default;
    ~MeshBuffers() { release(); }
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    // Binds the vertex array, draws 3 x faceCount indices as triangles with
    // whatever program and uniforms the caller set, and unbinds. A mesh that
    // was never built (failed import) draws nothing.
    void draw() const;
    // The same, count times in one draw call: instance i sees gl_InstanceID
    // i (the lit program places it from the "Placements" block).
    void drawInstances(int count) const;

    // Deletes every GL object held (an owning record) and sets the names back
    // to 0. Needs the context only when an owner holds something.
    void release();
    // Makes this record a borrower of owner's GL objects (the program stays
    // this record's own). The owner must outlive every draw through it.
    void borrowFrom(const MeshBuffers& owner);

    GLuint vertexArray = 0;     // records the attribute setup and element buffer
    GLuint positionBuffer = 0;  // Vec3 per vertex, "position"
    GLuint normalBuffer = 0;    // Vec3 per vertex, "normal"
    GLuint indexBuffer = 0;     // three unsigned 32-bit indices per face
    GLuint uvBuffer = 0;        // two floats per vertex, "uv"
    std::vector<GLuint> extraBuffers;  // added by an import hook, released after uvBuffer
    ShaderProgram* program = nullptr;  // not owned; attribute locations come from it
    unsigned faceCount = 0;     // triangles
    bool borrowed = false;      // true: the names belong to another record
};

}  // namespace quorvel::render
