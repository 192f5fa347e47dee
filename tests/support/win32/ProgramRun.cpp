/*
 * Starts a program with CreateProcessW. The command line is built from quoted arguments, and a
 * full environment block comes from this process's environment with the given items added.
 * Standard input reads NUL, and output and errors go to inheritable temporary files that delete
 * themselves once closed. After the child ends, its exit code is kept and both files are read
 * back.
 */
#include "support/ProgramRun.h"

#include <windows.h>

#include <map>

#include "platform/win32/Wide.h"

namespace kirafu::test {
namespace {

// One argument quoted as the C runtime and CommandLineToArgvW take it apart again.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
    // An argument with no whitespace or quote is appended bare; an empty one still gets quotes so
    // that it is not lost.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    for (size_t i = 0;; ++i) {
        size_t backslashes = 0;
        while (i < arg.size() && arg[i] == L'\\') ++i, ++backslashes;
        if (i == arg.size()) {
            line.append(backslashes * 2, L'\\');
            break;
        }
        // Before a quote, backslashes are doubled and one more escapes the quote: a\"b becomes
        // "a\\\"b".
        if (arg[i] == L'"')
            line.append(backslashes * 2 + 1, L'\\');
        else
            line.append(backslashes, L'\\');
        line += arg[i];
    }
    line += L'"';
}

// This process's environment with the items added (a name set again replaces the old value),
// as CreateProcessW takes it: sorted, each item ended by a zero, a zero at the end.
std::wstring EnvironmentBlock(const std::vector<std::string>& added) {
    // Names compare ordinally and without case, so Path and PATH share one entry and the block
    // comes out sorted as CreateProcessW expects.
    std::map<std::wstring, std::wstring, bool (*)(const std::wstring&, const std::wstring&)> items(
        [](const std::wstring& a, const std::wstring& b) {
            return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                        static_cast<int>(b.size()), TRUE) == CSTR_LESS_THAN;
        });
    auto put = [&](const std::wstring& item) {
        // The search starts at index 1, so a name that itself begins with '=' stays whole; an item
        // with no later '=' is dropped.
        const size_t equals = item.find(L'=', 1);
        if (equals == std::wstring::npos) return;
        // A later item replaces an earlier one, so the added items override inherited values.
        items[item.substr(0, equals)] = item.substr(equals + 1);
    };
    if (wchar_t* block = GetEnvironmentStringsW()) {
        for (const wchar_t* p = block; *p; p += wcslen(p) + 1) put(p);
        FreeEnvironmentStringsW(block);
    }
    for (const std::string& item : added) put(WideOf(item));
    std::wstring out;
    for (const auto& [name, value] : items) {
        out += name + L"=" + value;
        out += L'\0';
    }
    out += L'\0';
    return out;
}

// A file for the child's output, deleted once closed.
HANDLE TemporaryFile() {
    wchar_t folder[MAX_PATH + 1], name[MAX_PATH + 1];
    // GetTempFileNameW with 0 makes a file of a unique name on disk; CreateFileW then opens it
    // again.
    if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"krf", 0, name))
        return INVALID_HANDLE_VALUE;
    SECURITY_ATTRIBUTES inherit{};
    inherit.nLength = sizeof inherit;
    inherit.bInheritHandle = TRUE;
    // The handle is inheritable so the child can write to it, and DELETE_ON_CLOSE removes the file
    // once the last handle closes.
    return CreateFileW(
        name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

std::string ReadAll(HANDLE file) {
    std::string bytes;
    // The child's writes moved the shared file pointer, so it is set back to the start before
    // reading.
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    char buffer[65536];
    DWORD n = 0;
    while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
    CloseHandle(file);
    return bytes;
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& folder, const std::vector<std::string>& environment) {
    ProgramRun run;
    HANDLE out = TemporaryFile(), err = TemporaryFile();
    SECURITY_ATTRIBUTES inherit{};
    inherit.nLength = sizeof inherit;
    inherit.bInheritHandle = TRUE;
    // An inheritable handle to NUL gives the child empty standard input.
    HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, 0, nullptr);
    std::wstring line;
    // The program path is also the first item of the command line.
    AppendQuoted(line, WideOf(program));
    for (const std::string& a : args) {
        line += L' ';
        AppendQuoted(line, WideOf(a));
    }
    std::wstring block = EnvironmentBlock(environment);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nothing;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION child{};
    const std::wstring where = WideOf(folder);
    // Handle inheritance passes the three standard handles, and CREATE_UNICODE_ENVIRONMENT is
    // needed because the block is wide.
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                       CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, block.data(), where.c_str(),
                       &startup, &child)) {
        WaitForSingleObject(child.hProcess, INFINITE);
        DWORD code = 0;
        // When CreateProcessW fails, code keeps its default and only the empty output files are
        // read.
        if (GetExitCodeProcess(child.hProcess, &code)) run.code = static_cast<int>(code);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    }
    if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
    // ReadAll closes each handle, which deletes the temporary file.
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}

}  // namespace kirafu::test
