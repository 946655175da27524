// Counts the GL calls the game makes while a counter lives: the entry points
// GLEW loads are swapped for counting wrappers in GLEW's own pointers, and
// the GL 1.1 ones the game links directly are defined in this test binary,
// which the linker prefers to libGL's, and passed on to libGL's.
// Only the entry points listed in GlCallCounter.cpp are seen.
#pragma once

#include <GL/glew.h>

#include <map>
#include <string>

namespace quorvel::testing {

class GlCallCounter {
public:
    GlCallCounter();   // counting from here
    ~GlCallCounter();  // GLEW's pointers as they were

    GlCallCounter(const GlCallCounter&) = delete;
    GlCallCounter& operator=(const GlCallCounter&) = delete;

    // Calls of one entry point by name ("glDrawElements").
    int calls(const std::string& name) const;
    // Every call that reads GL state back (glGet*, glIsEnabled), the
    // frame's one glGetError excepted.
    int queries() const;
    // Every draw call (glDraw*, glBegin).
    int draws() const;
    // Instances drawn by instanced draw calls, added up.
    long instances = 0;

    std::map<std::string, int> byName;
};

}  // namespace quorvel::testing
