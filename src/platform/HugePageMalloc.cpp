#include "platform/HugePageMalloc.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace quorvel::platform {

namespace {
constexpr const char* kTunable = "glibc.malloc.hugetlb";
constexpr const char* kSystemModeFile = "/sys/kernel/mm/transparent_hugepage/enabled";
}  // namespace

bool wantsHugePageRestart(const char* tunables, const char* systemMode) {
    if (tunables && std::strstr(tunables, kTunable)) return false;  // given already, or by the player
    // The file lists the modes with the current one in brackets.
    return systemMode && std::strstr(systemMode, "[madvise]");
}

std::string tunablesWithHugePages(const char* tunables) {
    std::string value = tunables && *tunables ? std::string(tunables) + ":" : std::string();
    return value + kTunable + "=1";
}

void restartWithHugePageMalloc(char* argv[]) {
#if defined(__SANITIZE_ADDRESS__)
    (void)argv;
#else
    std::ifstream modeFile(kSystemModeFile);
    const std::string mode((std::istreambuf_iterator<char>(modeFile)), std::istreambuf_iterator<char>());
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (!wantsHugePageRestart(tunables, mode.c_str())) return;
    const std::string value = tunablesWithHugePages(tunables);
    if (setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Still here: the restart failed, and this process goes on as it was.
    if (tunables)
        setenv("GLIBC_TUNABLES", tunables, 1);
    else
        unsetenv("GLIBC_TUNABLES");
#endif
}

}  // namespace quorvel::platform
