// What a model file must be before the importer reads it, and what the
// imported scene must hold before the game builds buffers from it.
//
// Assimp trusts its input. Its COLLADA reader walks the node tree
// recursively, so a file whose nodes nest ten thousand deep overflows the
// stack; array sizes are allocated as declared. And what it hands back is
// used as it stands: an index past the last vertex reads outside the vertex
// array on the GPU, a NaN position poisons the class bounds and the culling
// box, and more bones than the animation program has matrices write past
// its palette.
//
// So a model file is first read as text and refused when it is not a
// COLLADA document, is larger than the file budget, declares an array larger
// than the array budget, nests nodes deeper than the node limit (or XML
// elements deeper than the element limit), carries a DOCTYPE (entity
// definitions have no place in a model), or has anything but numbers where
// the importer reads numbers (index and float lists, counts, strides and
// offsets): Assimp's index reader does not step over a stray byte and fills
// memory without end. After the import, the scene is
// refused when a built mesh has a position or normal that is not finite or
// an index out of range, or, for a skinned model, more bones than the
// animation program takes. A refused model counts as one that could not be
// read; the import says why on a second line.
//
// All of this is plain functions of bytes and of the aiScene, without GL,
// safe on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct aiScene;

namespace quorvel::render {

struct ModelLimits {
    std::uint64_t fileBudgetBytes = 32ull * 1024 * 1024;  // the largest shipped model is 1.3 MB
    std::uint64_t arrayBudget = 4ull * 1024 * 1024;       // values one array may declare; shipped: 39123
    int maxNodeDepth = 256;                               // nested <node>s; shipped: 8
    int maxElementDepth = 320;                            // nested XML elements of any kind; shipped: 12
    unsigned maxBones = 60;                               // per skinned mesh: the animation program's palette
};

// Why the file's text cannot be handed to the importer, or "".
std::string modelTextProblem(const char* data, std::size_t size, const ModelLimits& limits = ModelLimits());

// The same for a file on disk; also refuses what is missing or not a
// regular file (a pipe or a device would never end).
std::string modelFileProblem(const std::string& path, const ModelLimits& limits = ModelLimits());

// Why the imported scene cannot be built, or "". `skinned`: the bone rules
// apply (the astronaut).
std::string importedSceneProblem(const aiScene& scene, bool skinned, const ModelLimits& limits = ModelLimits());

// True the first time a failure is reported for this file since the last
// forgetReportedModelFailures(), so that a class of many objects says it
// once. Thread-safe.
bool firstModelFailureReport(const std::string& path);
void forgetReportedModelFailures();

}  // namespace quorvel::render
