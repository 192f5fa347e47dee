// swap-loop A B SECONDS: exchanges the two names A and B (renameat2 RENAME_EXCHANGE) again and
// again for SECONDS or until SIGTERM, the way a user who can write a drive would swap a folder
// for a link to race a program that works on it. Prints the number of exchanges.
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
volatile sig_atomic_t gStop = 0;
void Stop(int) {
    gStop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: swap-loop A B SECONDS\n", stderr);
        return 2;
    }
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(std::atof(argv[3]));
    signal(SIGTERM, Stop);
    long swaps = 0;
    while (!gStop && std::chrono::steady_clock::now() < end) {
        if (syscall(SYS_renameat2, AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) != 0) {
            std::perror("renameat2");
            return 1;
        }
        ++swaps;
    }
    std::printf("%ld\n", swaps);
    return 0;
}
