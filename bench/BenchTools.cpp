/*
 * Runs a program and measures its wall time, peak memory and exit status, either by forking from
 * the caller or through a small spawner process that StartSpawner forks early. The bench and the
 * spawner talk over two pipes. Spawn sends argv and the current environment as length-prefixed
 * texts. The spawner forks the program, waits for it with wait4 and writes the Run back as raw
 * bytes. Until StartSpawner has run, Spawn forks from the caller itself.
 */
#include "BenchTools.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace kirafu::bench {

namespace {

// Forks and runs argv in environment `env`, and waits for it.
Run SpawnHere(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        FILE* null = std::fopen("/dev/null", "w");
        dup2(fileno(null), 1);
        dup2(fileno(null), 2);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<char*> vars;
        for (const auto& v : env) vars.push_back(const_cast<char*>(v.c_str()));
        vars.push_back(nullptr);
        // The child takes the environment sent with the request, not the spawner's own, which
        // dates from its fork.
        environ = vars.data();
        execvp(args[0], args.data());
        // 127 reaches the caller as the Run's status when exec fails.
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    // wait4 gives this child's own resource use; Linux reports ru_maxrss in kilobytes.
    wait4(pid, &status, 0, &usage);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child ended by a signal reports status -1.
    return {s, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The pipes to and from the spawner; -1 without one.
int toSpawner = -1;
int fromSpawner = -1;

void WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) _exit(3);
        p += n;
        size -= static_cast<size_t>(n);
    }
}

bool ReadAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Each list is written as a size_t count, then a size_t length and the bytes for each text, in
// native byte order; both ends are on the same machine.
void WriteTexts(int fd, const std::vector<std::string>& texts) {
    const size_t count = texts.size();
    WriteAll(fd, &count, sizeof count);
    for (const std::string& t : texts) {
        const size_t size = t.size();
        WriteAll(fd, &size, sizeof size);
        WriteAll(fd, t.data(), size);
    }
}

bool ReadTexts(int fd, std::vector<std::string>& texts) {
    size_t count = 0;
    if (!ReadAll(fd, &count, sizeof count)) return false;
    texts.assign(count, {});
    for (std::string& t : texts) {
        size_t size = 0;
        if (!ReadAll(fd, &size, sizeof size)) return false;
        t.resize(size);
        if (!ReadAll(fd, t.data(), size)) return false;
    }
    return true;
}

std::vector<std::string> Environment() {
    std::vector<std::string> env;
    for (char** v = environ; *v; ++v) env.emplace_back(*v);
    return env;
}

}  // namespace

void StartSpawner() {
    int requests[2], answers[2];
    if (pipe(requests) != 0 || pipe(answers) != 0) return;
    if (fork() == 0) {
        close(requests[1]);
        close(answers[0]);
        std::vector<std::string> argv, env;
        // The loop ends when a read comes up short, as at end of file once the bench has exited
        // and its write end is closed.
        while (ReadTexts(requests[0], argv) && ReadTexts(requests[0], env)) {
            const Run run = SpawnHere(argv, env);
            WriteAll(answers[1], &run, sizeof run);
        }
        _exit(0);
    }
    // Each side closes the ends it doesn't use, so the spawner sees end of file when the bench's
    // write end goes away.
    close(requests[0]);
    close(answers[1]);
    toSpawner = requests[1];
    fromSpawner = answers[0];
}

Run Spawn(const std::vector<std::string>& argv) {
    // Without a spawner, or if making the pipes failed, the bench forks the program itself.
    if (toSpawner < 0) return SpawnHere(argv, Environment());
    WriteTexts(toSpawner, argv);
    WriteTexts(toSpawner, Environment());
    Run run{};
    if (!ReadAll(fromSpawner, &run, sizeof run)) {
        std::fprintf(stderr, "kirafu-bench: the spawner is gone\n");
        std::exit(1);
    }
    return run;
}

double Median(std::vector<double> values) {
    return Percentile(std::move(values), 0.5);
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // With 10 values, 0.9 gives k = 9, the largest value, and 0.5 gives k = 5, the upper of the
    // two middle values; fraction 1 gives k = 10, clamped to 9.
    auto k = static_cast<size_t>(fraction * static_cast<double>(values.size()));
    return values[std::min(k, values.size() - 1)];
}

void RemoveLogs(const std::string& root) {
    namespace fs = std::filesystem;
    // With the error code, a missing Kirafu folder ends the loop instead of throwing.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root + "/Kirafu", ec))
        if (e.path().extension() == ".log") fs::remove(e.path(), ec);
}

}  // namespace kirafu::bench
