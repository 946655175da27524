// The huge-page heap: after it is set up, a large buffer (an image's size)
// comes from the allocator's heap rather than a mapping of its own, and the
// heap around it is advised for transparent huge pages. Run in a child
// process, as the game runs it, first thing in a fresh allocator; not under
// AddressSanitizer, whose allocator keeps no such heap.
#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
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

TEST(HugePageHeap, AnImageSizedBufferComesFromTheHeapWhichIsAdvisedForHugePages) {
    if (!kPlainAllocator) GTEST_SKIP() << "the sanitizer's allocator keeps no heap";
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a new process: no blocks freed by earlier tests
    EXPECT_EXIT(
        {
            useHugePageHeap();
            const auto heapStart = reinterpret_cast<std::uintptr_t>(sbrk(0)) - mallinfo2().arena;
            void* image = std::malloc(16u << 20);  // 2048 x 2048 x 4 bytes
            const auto at = reinterpret_cast<std::uintptr_t>(image);
            const bool inHeap = heapStart <= at && at < reinterpret_cast<std::uintptr_t>(sbrk(0));
            const bool advised = adviceOfMappingHolding(at + (8u << 20)).find(" hg") != std::string::npos;
            std::free(image);
            std::exit((inHeap ? 0 : 1) | (advised ? 0 : 2));
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quorvel::platform
