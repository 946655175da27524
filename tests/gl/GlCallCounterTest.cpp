// The GL call counter the benchmarks' figures and the GL tests rest on: it
// sees the GL 1.1 entry points libGL exports and the ones GLEW loads, sorts
// them into draws, queries and uploads as the figures define them, times
// the calls it is asked to, counts only the thread that opened the count,
// and passes every call on.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "glcount/GlCallCounter.h"

namespace quorvel::glcount {
namespace {

TEST(GlCallCounterTest, CountsEveryKindOfCallAsTheFiguresDefineThem) {
    GLuint buffer = 0, texture = 0, vertexArray = 0;
    glGenBuffers(1, &buffer);
    glGenTextures(1, &texture);
    glGenVertexArrays(1, &vertexArray);
    const std::vector<unsigned char> bytes(4 * 8 * 8, 0x7f);

    install();
    begin(Timing::DrawsAndUploads);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);                                 // GLEW pointer
    glBufferData(GL_ARRAY_BUFFER, 256, nullptr, GL_DYNAMIC_DRAW);          // allocation: no bytes
    glBufferSubData(GL_ARRAY_BUFFER, 0, 100, bytes.data());                // 100 bytes
    glBindTexture(GL_TEXTURE_2D, texture);                                 // libGL export
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());  // 256 bytes
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 2, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());       // 24 bytes
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_POINTS, 0, 0);
    glDrawArraysInstanced(GL_POINTS, 0, 0, 7);
    glDrawElementsInstanced(GL_POINTS, 0, GL_UNSIGNED_INT, nullptr, 5);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const bool blending = glIsEnabled(GL_BLEND);
    const GLenum error = glGetError();
    const Counts counts = end();

    EXPECT_EQ(bound, static_cast<GLint>(texture)) << "the calls reached GL";
    EXPECT_FALSE(blending);
    EXPECT_EQ(error, static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(counts.calls, 13);
    EXPECT_EQ(counts.drawCalls, 3);
    EXPECT_EQ(counts.instances, 7 + 5);
    EXPECT_EQ(counts.queries, 3);
    EXPECT_EQ(counts.errorChecks, 1);
    EXPECT_EQ(counts.uploadBytes, 100 + 256 + 24);
    const struct {
        const char* name;
        bool timed;
    } entries[] = {{"glBindBuffer", false}, {"glBufferSubData", true}, {"glBindTexture", false},
                   {"glTexImage2D", true}, {"glDrawArrays", true}, {"glDrawArraysInstanced", true},
                   {"glGetIntegerv", false}};
    for (const auto& entry : entries) {
        const auto found = std::find_if(counts.byName.begin(), counts.byName.end(),
                                        [&](const EntryPointCount& e) { return e.name == entry.name; });
        ASSERT_NE(found, counts.byName.end()) << entry.name;
        EXPECT_EQ(found->calls, 1) << entry.name;
        EXPECT_EQ(found->timed, entry.timed) << entry.name;
    }
    EXPECT_EQ(counts.of("glClear"), 0);

    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteTextures(1, &texture);
    glDeleteBuffers(1, &buffer);
}

TEST(GlCallCounterTest, CountsOnlyTheCountingThreadAndNothingWhilePausedOrAfterTheEnd) {
    Counting counter;
    glIsEnabled(GL_BLEND);
    std::thread([] { glIsEnabled(GL_DEPTH_TEST); }).join();  // no context there, and not counted
    const Paused paused = pause();
    glIsEnabled(GL_CULL_FACE);
    resume(paused);
    glIsEnabled(GL_BLEND);
    EXPECT_EQ(counter.calls("glIsEnabled"), 2);
    const Counts before = counter.counts();
    end();
    glIsEnabled(GL_BLEND);
    EXPECT_EQ(sofar().calls, before.calls);
}

}  // namespace
}  // namespace quorvel::glcount
