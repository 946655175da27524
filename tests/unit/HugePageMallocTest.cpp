// The game restarts itself with the allocator's huge-page tunable only where
// the system hands out huge pages on request, and never over a tunable the
// player gave; the tunable joins whatever else GLIBC_TUNABLES holds.
#include <gtest/gtest.h>

#include "platform/HugePageMalloc.h"

namespace quorvel::platform {
namespace {

TEST(HugePageMalloc, RestartsOnlyWhereHugePagesComeOnRequestAndTheTunableIsNotGiven) {
    const struct {
        const char* what;
        const char* tunables;
        const char* systemMode;
        bool restart;
    } cases[] = {
        {"pages on request", nullptr, "always [madvise] never\n", true},
        {"other tunables given", "glibc.malloc.arena_max=2", "always [madvise] never\n", true},
        {"huge pages always", nullptr, "[always] madvise never\n", false},
        {"huge pages never", nullptr, "always madvise [never]\n", false},
        {"no such file", nullptr, "", false},
        {"after the restart", "glibc.malloc.hugetlb=1", "always [madvise] never\n", false},
        {"the player's own choice", "glibc.malloc.hugetlb=0", "always [madvise] never\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(wantsHugePageRestart(c.tunables, c.systemMode), c.restart) << c.what;
}

TEST(HugePageMalloc, TheTunableJoinsTheOthers) {
    EXPECT_EQ(tunablesWithHugePages(nullptr), "glibc.malloc.hugetlb=1");
    EXPECT_EQ(tunablesWithHugePages(""), "glibc.malloc.hugetlb=1");
    EXPECT_EQ(tunablesWithHugePages("glibc.malloc.arena_max=2"), "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1");
}

}  // namespace
}  // namespace quorvel::platform
