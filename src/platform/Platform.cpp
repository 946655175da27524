/*
 * Holds the pointer through which the current backend is reached, and the static default behind
 * it.
 */
#include "platform/Platform.h"

#include "platform/GlfwBackend.h"

namespace quorvel::platform {

namespace {
GlfwBackend glfwBackend;
Backend* current = &glfwBackend;
}  // namespace

Backend& backend() { return *current; }

// Null restores the default, so current never becomes null.
void setBackend(Backend* replacement) { current = replacement ? replacement : &glfwBackend; }

}  // namespace quorvel::platform
