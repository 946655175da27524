// Sky program, vertex stage: the six sky box faces in one instanced draw of
// the shared quad, each instance placed by its own face's matrix
// ("faceMatrices"); otherwise the matte program's vertex stage.
#version 330
#define FACE_MATRICES
#include "matte.vert"
