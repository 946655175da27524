#include "platform/HugePageHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace quorvel::platform {

namespace {

constexpr std::size_t kHugePage = 2u << 20;
// The heap's reserve: what setup allocates at most at once (the driver's
// textures and the images on their way), in address space until written.
constexpr std::size_t kReserve = 256u << 20;
constexpr int kLargestHeapBlock = 32 << 20;  // glibc's largest mapping threshold
// Blocks from this size up, when the heap cannot give them from what it
// holds, are mappings of their own.
constexpr int kMappedBlock = 256 << 10;

}  // namespace

void useHugePageHeap() {
    mallopt(M_ARENA_MAX, 1);  // the decoding threads' buffers in the same heap
    // Freed blocks stay in the heap for the next image; setup hands them
    // back at its end.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kReserve));
    // The block that grows the heap must come from the heap; after it the
    // threshold is the run's.
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TOP_PAD, static_cast<int>(kReserve));
    const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // More than the heap can hold yet, so it grows, by the block and the reserve.
    void* grow = std::malloc(static_cast<std::size_t>(kLargestHeapBlock) - kHugePage);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::free(grow);
    mallopt(M_TOP_PAD, 128 << 10);  // glibc's own
    mallopt(M_MMAP_THRESHOLD, kMappedBlock);
    if (!grow || end < start + kReserve) return;  // the heap did not grow here: nothing of ours to advise
    const std::uintptr_t from = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = end & ~(kHugePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

void handBackLoadingHeap() { malloc_trim(0); }

}  // namespace quorvel::platform
