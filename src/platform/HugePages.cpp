/*
 * Starts the program again through /proc/self/exe with glibc.malloc.hugetlb=1 added to
 * GLIBC_TUNABLES, when the kernel gives huge pages only on request.
 */
#include "platform/HugePages.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace kirafu {

void RestartWithHugePageHeap(char** argv) {
    constexpr const char* kTunable = "glibc.malloc.hugetlb=1";
    const char* set = std::getenv("GLIBC_TUNABLES");
    const std::string tunables = set ? set : "";
    // A tunable already named, as after the restart, ends it here, so the program starts itself
    // again at most once.
    if (tunables.find("glibc.malloc.hugetlb") != std::string::npos) return;
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(mode, modes);
    if (modes.find("[madvise]") == std::string::npos) return;
    const std::string value = tunables.empty() ? kTunable : tunables + ":" + kTunable;
    setenv("GLIBC_TUNABLES", value.c_str(), 1);
    execv("/proc/self/exe", argv);
    // Not started again: go on without huge pages.
    if (set)
        setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
}

}  // namespace kirafu
