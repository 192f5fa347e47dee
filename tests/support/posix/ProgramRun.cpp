/*
 * Runs a program with fork and execv. Its standard input reads /dev/null, and its output and
 * errors go to anonymous temporary files. The parent waits for it, then reads both files back into
 * a ProgramRun.
 */
#include "support/ProgramRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace kirafu::test {
namespace {

std::string ReadAll(std::FILE* file) {
    std::string bytes;
    // The child's writes moved the shared file position, so the stream is rewound before reading;
    // fclose then removes the tmpfile.
    std::rewind(file);
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& folder, const std::vector<std::string>& environment) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ProgramRun run;
    // Without both files no child is started and the run comes back as default-constructed.
    if (!out || !err) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        const int nothing = open("/dev/null", O_RDONLY);
        if (nothing < 0 || dup2(nothing, 0) < 0 || dup2(fileno(out), 1) < 0 ||
            dup2(fileno(err), 2) < 0 || chdir(folder.c_str()) != 0)
            _exit(127);
        for (const std::string& item : environment) putenv(const_cast<char*>(item.c_str()));
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    // code is set only on a normal exit; a child ended by a signal leaves it at its default.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.code = WEXITSTATUS(status);
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}

}  // namespace kirafu::test
