// Standard input, output and error as the game is given them, which may be
// a pipe whose reader has gone (quorvel --demo | head -c0) or nothing at all
// (quorvel >&-).
//
// A write to a pipe without a reader raises SIGPIPE, which would end the
// game after its results were saved but before it said so; the game ignores
// it and reads the failure from the stream like any other write error.
//
// A closed descriptor 0, 1 or 2 is worse: the next file or connection the
// process opens gets its number. When that was the window system's
// connection, the summary line went into it, the server read it as a
// request, and the game waited at exit inside the window system's shutdown
// for a reply that never came. Each closed one is therefore taken first
// thing by /dev/null, read-only, so that the number belongs to no one and a
// write to it still fails (EBADF) as it would have.
#pragma once

#include <cstdio>

namespace quorvel::platform {

// First thing in main: SIGPIPE ignored, descriptors 0, 1 and 2 held.
void guardStandardStreams();

// Last thing: flushes out; when anything written to it since the start was
// lost, "quorvel: write error[: reason]" on err and 1, else status.
int checkedOutput(int status, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace quorvel::platform
