// A reader of kirafu-cli.exe's standard output that goes away on Windows: the program writes on
// into a pipe without a reader, ends quietly with the command's own exit code, and the result
// log is written all the same.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "cli/CliRun.h"
#include "platform/win32/Wide.h"

namespace kirafu::test {
namespace {

struct Closed {
    int code = -1;
    std::string err;
};

// Runs kirafu-cli with standard output to a pipe that is read for one byte and closed.
Closed RunIntoAClosedPipe(const std::string& cli, const std::wstring& args,
                          const std::string& folder, const std::string& drives) {
    Closed result;
    SECURITY_ATTRIBUTES inherit{};
    inherit.nLength = sizeof inherit;
    inherit.bInheritHandle = TRUE;
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 4096)) return result;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    wchar_t errName[MAX_PATH + 1], folderName[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, folderName);
    GetTempFileNameW(folderName, L"krf", 0, errName);
    HANDLE err = CreateFileW(errName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                             CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    SetEnvironmentVariableW(L"KIRAFU_DRIVES", WideOf(drives).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = writeEnd;
    startup.hStdError = err;
    std::wstring line = L"\"" + WideOf(cli) + L"\" " + args;
    PROCESS_INFORMATION child{};
    const std::wstring where = WideOf(folder);
    const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, where.c_str(), &startup, &child);
    SetEnvironmentVariableW(L"KIRAFU_DRIVES", nullptr);
    CloseHandle(writeEnd);
    if (started) {
        char one = 0;
        DWORD n = 0;
        ReadFile(readEnd, &one, 1, &n, nullptr);
        CloseHandle(readEnd);
        WaitForSingleObject(child.hProcess, 60000);
        DWORD code = 0;
        if (GetExitCodeProcess(child.hProcess, &code)) result.code = static_cast<int>(code);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    } else {
        CloseHandle(readEnd);
    }
    SetFilePointer(err, 0, nullptr, FILE_BEGIN);
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(err, buffer, sizeof buffer, &n, nullptr) && n > 0) result.err.append(buffer, n);
    CloseHandle(err);
    return result;
}

TEST_F(CliRun, AReaderThatGoesAwayEndsTheProgramQuietlyAfterTheLog) {
    drive.MakeFile("a.txt");
    ASSERT_EQ(Run({"update", "T"}).code, 0);
    // Far more than a pipe holds.
    for (int i = 0; i < 2000; ++i) drive.MakeFile("new/file" + std::to_string(i) + ".txt");
    for (const wchar_t* args : {L"start T --color=never", L"start T --json"}) {
        SCOPED_TRACE(Utf8Of(args));
        const Closed o = RunIntoAClosedPipe(std::filesystem::absolute(KIRAFU_CLI).string(), args,
                                            drive.root(), "T=" + drive.root());
        EXPECT_EQ(o.code, 1) << o.err;
        EXPECT_EQ(o.err, "");
        EXPECT_NE(LogBytes().find("file1999.txt"), std::string::npos);
        std::filesystem::remove(FsPath(drive.Host("Kirafu/" + LogName())));
    }
}

}  // namespace
}  // namespace kirafu::test
