/*
 * Rounds a range inward to whole 2 MiB pages and advises the kernel on those, or does so for an
 * empty vector between its reserve and its first write.
 */
#include "platform/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace quorvel::platform {

namespace {
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
}  // namespace

void adviseHugePages(void* start, std::size_t bytes) {
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    // The start rounds up and the end down: 3 MiB from address 1 MiB leaves 2 to 4 MiB, one page.
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (!start || last <= first) return;
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);  // a refusal costs nothing
}

void reserveOnHugePages(std::vector<unsigned char>& buffer, std::size_t bytes) {
    if (!buffer.empty() || bytes < kHugePage) return;
    buffer.reserve(bytes);
    adviseHugePages(buffer.data(), bytes);
}

}  // namespace quorvel::platform
