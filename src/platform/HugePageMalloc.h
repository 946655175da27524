// Starting the game with the C library's allocator on huge pages.
//
// Start-up fills about 200 MB of fresh memory: decoded images, their
// mip-maps and the GL driver's own copies of them. In 4 KiB pages that is
// some 50 000 page faults, the largest single cost of start-up (about 0.4 s
// of processor time on a two-core virtual machine). Where the system hands
// out transparent huge pages only on request (its "madvise" mode, Debian's
// default), glibc's allocator asks for them when its tunable
// glibc.malloc.hugetlb=1 is set, and then fresh memory arrives 2 MiB at a
// time. Tunables are read only as a process starts, so the game starts
// itself again, once, with the tunable added to GLIBC_TUNABLES; the process
// keeps its id, arguments, open files and the rest of its environment.
//
// Nothing is done when the tunable is already given (by the player too,
// with any value), when the system has huge pages always or never, under
// the sanitizers (whose allocator is their own), or when the restart fails:
// the game then simply goes on in this process.
#pragma once

#include <string>

namespace quorvel::platform {

// Call first thing in main, before any other thread exists. Returns only
// when the game goes on in this process.
void restartWithHugePageMalloc(char* argv[]);

// Whether a restart is called for, from GLIBC_TUNABLES' value (null when
// unset) and the contents of the system's transparent_hugepage/enabled.
bool wantsHugePageRestart(const char* tunables, const char* systemMode);
// GLIBC_TUNABLES with the huge-page tunable added.
std::string tunablesWithHugePages(const char* tunables);

}  // namespace quorvel::platform
