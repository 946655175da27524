// The game's big image buffers ask for huge pages before they are written,
// on the whole 2 MiB pages they hold and nowhere else.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/HugePages.h"

namespace quorvel::platform {
namespace {

// The VmFlags of the mapping that holds the address, from /proc/self/smaps.
std::string mappingFlags(const void* address) {
    // smaps is read from the top, so a mapping's header line sets inside before its VmFlags line
    // comes by. An address in no mapping gives an empty string.
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t begin = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        // A header line looks like "7f10-7f20 rw-p 0 08:01 5": two hex numbers around a dash, its
        // first colon after its first space. A field line such as "Size: 4 kB" has the colon first
        // and leaves inside as it was.
        if (range >> std::hex >> begin >> dash >> end && dash == '-' && line.find(':') > line.find(' '))
            inside = begin <= at && at < end;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return "";
}

// The kernel puts brackets round the active mode, as in "always [madvise] never". A file that
// cannot be opened gives an empty string, which counts as no.
bool systemGivesHugePagesOnRequest() {
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes((std::istreambuf_iterator<char>(mode)), std::istreambuf_iterator<char>());
    return modes.find("[madvise]") != std::string::npos || modes.find("[always]") != std::string::npos;
}

TEST(HugePages, ABigBufferIsAdvisedBeforeItIsFilledAndASmallOneIsLeftAlone) {
    if (!systemGivesHugePagesOnRequest()) GTEST_SKIP() << "no transparent huge pages here";
    std::vector<unsigned char> big;
    reserveOnHugePages(big, 16u << 20);
    ASSERT_GE(big.capacity(), 16u << 20);
    EXPECT_TRUE(big.empty()) << "room made, nothing written";
    // Half way into 16 MiB is well clear of both ends, which may fall outside the whole 2 MiB
    // pages. Only the address is used, as the vector has no elements yet.
    const unsigned char* middle = big.data() + (8u << 20);
    EXPECT_NE(mappingFlags(middle).find(" hg"), std::string::npos) << mappingFlags(middle);
    // Growing within the capacity does not reallocate, so the bytes land in the advised mapping.
    big.resize(16u << 20);
    EXPECT_EQ(big.data() + (8u << 20), middle) << "filled where the advice was given";

    std::vector<unsigned char> small;
    reserveOnHugePages(small, 64u << 10);
    EXPECT_EQ(small.capacity(), 0u) << "less than a huge page is not worth a mapping of its own";

    std::vector<unsigned char> used(4u << 20, 1);
    reserveOnHugePages(used, 8u << 20);
    EXPECT_EQ(used.size(), 4u << 20) << "a buffer with contents keeps them";
}

}  // namespace
}  // namespace quorvel::platform
