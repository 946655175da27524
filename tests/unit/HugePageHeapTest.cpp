// The allocator's rules in the order the game runs them: at start-up the
// heap takes a reserve advised for transparent huge pages; setup's
// image-sized buffers come from it and stay in the heap when freed; after
// setup what loading freed goes back to the system, and a large block the
// heap cannot give is a mapping of its own. Run in a child process, as the
// game runs it, first thing in a fresh allocator; not under
// AddressSanitizer, whose allocator keeps no such heap.
#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/HugePageHeap.h"

namespace quorvel::platform {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPlainAllocator = false;
#else
constexpr bool kPlainAllocator = true;
#endif

constexpr std::size_t kMiB = 1u << 20;
constexpr std::size_t kImage = 16 * kMiB;  // 2048 x 2048 x 4 bytes
constexpr int kSetupImages = 4;

std::uintptr_t heapEnd() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

// The smaps entry of the mapping that holds `address`: its flags line.
std::string adviceOfMappingHolding(std::uintptr_t address) {
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t low = 0, high = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> low >> dash >> high && dash == '-') inside = low <= address && address < high;
        if (inside && line.rfind("VmFlags:", 0) == 0) return line;
    }
    return "";
}

std::size_t residentBytes() {
    std::size_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Ends the child with the step that went wrong.
void require(bool holds, const char* step) {
    if (holds) return;
    std::fprintf(stderr, "%s\n", step);
    std::exit(1);
}

void runTheGamesOrder() {
    // Start-up.
    const std::uintptr_t endBefore = heapEnd();
    useHugePageHeap();
    require(heapEnd() >= endBefore + 256 * kMiB, "start-up: the heap holds no reserve");
    const std::uintptr_t heapStart = heapEnd() - mallinfo2().arena;

    // Setup: image-sized buffers, written as the decoders write them.
    void* images[kSetupImages] = {};
    for (void*& image : images) {
        image = std::malloc(kImage);
        std::memset(image, 0x5a, kImage);
        const auto at = reinterpret_cast<std::uintptr_t>(image);
        require(heapStart <= at && at + kImage <= heapEnd(), "setup: an image is not in the heap");
        require(adviceOfMappingHolding(at + kImage / 2).find(" hg") != std::string::npos,
                "setup: an image is not in memory advised for huge pages");
    }
    const std::uintptr_t endOfSetup = heapEnd();
    for (void* image : images) std::free(image);
    require(heapEnd() == endOfSetup, "setup: a freed image left the heap before setup ended");

    // After setup.
    const std::size_t residentBefore = residentBytes();
    handBackLoadingHeap();
    require(residentBytes() + (kSetupImages - 1) * kImage <= residentBefore,
            "after setup: what setup freed is still resident");
    void* fallImage = std::malloc(kImage);
    const auto at = reinterpret_cast<std::uintptr_t>(fallImage);
    require(at >= heapEnd() || at + kImage <= heapStart, "after setup: a large block is not a mapping of its own");
    std::free(fallImage);
    std::exit(0);
}

TEST(HugePageHeap, StartUpReservesSetupLoadsIntoTheReserveAndAfterSetupLargeBlocksGoBack) {
    if (!kPlainAllocator) GTEST_SKIP() << "the sanitizer's allocator keeps no heap";
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a new process: no blocks freed by earlier tests
    EXPECT_EXIT(runTheGamesOrder(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quorvel::platform
