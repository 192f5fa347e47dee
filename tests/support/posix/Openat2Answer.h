// Runs a check in a child process whose openat2 system call answers a chosen errno value without
// running, the way a seccomp filter of a container runtime or an older kernel answers it: the
// program then has to open folders part by part, and must refuse the same links and mount points.
#pragma once

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace kirafu::test {

// The exit code of a child that could not install the filter.
constexpr int kNoFilter = 125;

// Runs check() in a child in which openat2 fails with `answer` (0: the kernel's own openat2),
// and gives the child's result (0..124), or nothing when no filter could be installed there.
inline std::optional<int> WithOpenat2Answering(int answer, const std::function<int()>& check) {
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        if (answer != 0) {
            sock_filter filter[] = {
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
                BPF_STMT(BPF_RET | BPF_K,
                         SECCOMP_RET_ERRNO | (static_cast<unsigned>(answer) & SECCOMP_RET_DATA)),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            };
            sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
            if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
                prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
                _exit(kNoFilter);
        }
        _exit(check());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    if (WEXITSTATUS(status) == kNoFilter) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace kirafu::test
