// Huge pages for the game's own big buffers.
//
// Loading fills a great deal of fresh memory with decoded images, and in
// 4 KiB pages every page is a fault of its own (about 16 us each on a
// virtual machine). Where the system gives transparent huge pages on
// request, asking for them on a buffer before it is first written makes it
// arrive 2 MiB at a time. Only these buffers are asked for; the allocator
// and the rest of the process stay as they are.
#pragma once

#include <cstddef>
#include <vector>

namespace quorvel::platform {

// Asks for huge pages on the whole 2 MiB pages inside the range; does
// nothing for a range that holds none, or where the system says no.
void adviseHugePages(void* start, std::size_t bytes);

// Makes room for `bytes` in an empty buffer and asks for huge pages on it
// before anything writes there; then resize() fills it.
void reserveOnHugePages(std::vector<unsigned char>& buffer, std::size_t bytes);

}  // namespace quorvel::platform
