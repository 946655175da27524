// Large buffers in transparent huge pages, asked for from inside the game.
//
// Loading fills some 200 MB of fresh memory (the decoded images, and the
// driver's copies of them as textures), and in 4 KiB pages the page faults
// are the largest single cost of start-up: about 16 us each on the virtual
// machines we test on, 1-2 us on bare metal. glibc's allocator can advise
// its memory as huge pages itself, but only through a tunable read when the
// process starts; this does the same for the allocator's main heap: buffers
// up to 32 MB come from that heap rather than from mappings of their own,
// every thread allocates from it, and its reserve is advised as huge pages
// before anything is written there.
//
// Called first thing in main, before any thread starts. Where the system
// gives no huge pages on request the advice is ignored and only the reserve
// of address space remains.
#pragma once

namespace quorvel::platform {

void useHugePageHeap();

}  // namespace quorvel::platform
