// The allocator's rules for the whole run, in one place: large buffers in
// transparent huge pages while the game loads, and back to the system after.
//
// Loading fills some 200 MB of fresh memory (the decoded images, and the
// driver's copies of them as textures), and in 4 KiB pages the page faults
// are the largest single cost of start-up: about 16 us each on the virtual
// machines we test on, 1-2 us on bare metal. glibc's allocator can advise
// its memory as huge pages itself, but only through a tunable read when the
// process starts; this does the same from inside, in the order the game
// runs:
//
// - Start-up (useHugePageHeap, first thing in main, before any thread
//   starts): every thread allocates from the one main heap, which grows at
//   once by a 256 MB reserve that is advised as huge pages before anything
//   is written there. Freed blocks stay in the heap for the next image.
// - Setup: whatever it allocates, image-sized buffers too, comes from the
//   reserve while the reserve lasts (the allocator serves a request from the
//   heap it holds before it thinks of a mapping).
// - After setup (handBackLoadingHeap, when setup loaded anything): what
//   loading freed goes back to the system. From then on a block of 256 KiB
//   or more that the heap cannot give from what it holds gets a mapping of
//   its own, which goes back to the system when it is freed: the Earth's
//   finer images decoded during the fall do not stay resident after their
//   upload.
//
// Where the system gives no huge pages on request the advice is ignored and
// only the reserve of address space remains.
#pragma once

namespace quorvel::platform {

void useHugePageHeap();
void handBackLoadingHeap();

}  // namespace quorvel::platform
