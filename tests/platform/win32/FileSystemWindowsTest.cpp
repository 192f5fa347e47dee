// The Windows backend's own cases: reparse points refused beneath the root, a replace held up by
// another open of its target, paths past MAX_PATH, Japanese and unpaired-surrogate names, the
// listing's values against FindFirstFileExW's, the lock and the process check.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/FolderListing.h"
#include "platform/Folders.h"
#include "platform/NameCodec.h"
#include "platform/TextFile.h"
#include "platform/win32/Wide.h"
#include "support/HostFiles.h"
#include "support/RowName.h"
#include "support/TempDrive.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label
using test::TempDrive;

std::map<std::string, ListingEntry> ListAll(std::string_view drivePath) {
    std::map<std::string, ListingEntry> all;
    FolderListing& l = TheListing();
    if (l.FindFirst(drivePath)) {
        do all[l.entry().name] = l.entry();
        while (l.FindNext());
    }
    l.FindClose();
    return all;
}

std::wstring WideHost(const TempDrive& drive, std::string_view relative) {
    return LongPath(WideOf(drive.Host(relative)));
}

// A folder with links in it, made by the test run (Wine has no call that makes one; on Windows
// they are symbolic links or junctions): real\inner\only-here.txt, link -> real,
// real\back -> ..\real, tofile -> real\inner\only-here.txt.
const char* LinkFixture() {
    const char* folder = std::getenv("KIRAFU_LINK_FIXTURE");
    return folder && *folder ? folder : nullptr;
}

struct WayCase {
    const char* label;
    const char* drivePath;
    Reason error;  // kNone: listed, its one file first
};

class ReparsePointTest : public testing::TestWithParam<WayCase> {};

// A reparse point at any step from the root to a listed folder makes the folder one that cannot
// be listed, never a listing of what lies behind it.
TEST_P(ReparsePointTest, IsRefusedAtEveryStep) {
    if (!LinkFixture()) GTEST_SKIP() << "no folder with links (KIRAFU_LINK_FIXTURE)";
    SetDrives(DriveTable::FromSetting(std::string("T=") + LinkFixture()));
    FolderListing& l = TheListing();
    const bool listed = l.FindFirst(GetParam().drivePath);
    EXPECT_EQ(l.error().reason, GetParam().error);
    if (GetParam().error == Reason::kNone) {
        ASSERT_TRUE(listed);
        EXPECT_EQ(l.entry().name, "only-here.txt");
    }
    l.FindClose();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ReparsePointTest,
    testing::Values(WayCase{"LinkAsTheLastPart", "T:\\link", Reason::kLink},
                    WayCase{"LinkAsAnUpperPart", "T:\\link\\inner", Reason::kLink},
                    WayCase{"LinkInTheMiddle", "T:\\real\\back\\inner", Reason::kLink},
                    WayCase{"NoLinkOnTheWay", "T:\\real\\inner", Reason::kNone}),
    test::RowName());

TEST(ReparsePoints, DataFilesAreNeverWrittenOrReadThroughOne) {
    if (!LinkFixture()) GTEST_SKIP() << "no folder with links (KIRAFU_LINK_FIXTURE)";
    SetDrives(DriveTable::FromSetting(std::string("T=") + LinkFixture()));
    EXPECT_THROW(TextWriter("T:\\link\\new.txt"), Failure);
    EXPECT_THROW(TextReader("T:\\link\\inner\\only-here.txt"), Failure);
    EXPECT_THROW(TextReader("T:\\real\\back\\inner\\only-here.txt"), Failure);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(LinkFixture()) / "real/new.txt"));
    // A link to a folder is listed as one, and never entered.
    EXPECT_EQ(ListAll("T:")["link"].attr, kAttrDirectory | kAttrReparsePoint);
}

// The listing gives each entry's attribute value and size as FindFirstFileExW gives them.
TEST(WindowsListing, GivesWhatFindFirstFileExGives) {
    TempDrive drive;
    drive.MakeFolder("plain");
    drive.MakeFolder(".dotfolder");
    drive.MakeFile("file.txt", "12345");
    drive.MakeFile(".dotfile", "");
    for (const char* name : {"readonly.txt", "hidden.txt", "system.txt"}) drive.MakeFile(name, "x");
    SetFileAttributesW(WideHost(drive, "readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW(WideHost(drive, "hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesW(WideHost(drive, "system.txt").c_str(),
                       FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);

    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW((WideHost(drive, "") + L"\\*").c_str(), FindExInfoBasic,
                                     &found, FindExSearchNameMatch, nullptr, 0);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::map<std::string, WIN32_FIND_DATAW> windows;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") windows[HostNameToText(Utf8Of(name))] = found;
    } while (FindNextFileW(search, &found));
    FindClose(search);

    const auto listed = ListAll("T:");
    ASSERT_EQ(listed.size(), windows.size());
    for (const auto& [name, w] : windows) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(listed.count(name));
        EXPECT_EQ(listed.at(name).attr, w.dwFileAttributes);
        const int64_t size = (w.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                                 ? 0
                                 : static_cast<int64_t>(w.nFileSizeHigh) << 32 | w.nFileSizeLow;
        EXPECT_EQ(listed.at(name).size, size);
    }
    EXPECT_EQ(listed.at("plain").attr, kAttrDirectory) << "a plain folder is walked";
    EXPECT_EQ(listed.at("file.txt").size, 5);
    EXPECT_NE(listed.at("readonly.txt").attr & kAttrReadOnly, 0u);
    EXPECT_NE(listed.at("hidden.txt").attr & kAttrHidden, 0u);
}

// Another process that has the target open (an indexer, a virus scanner) holds the replace up
// for a moment: it is tried again, and goes through once the target is let go.
TEST(WindowsReplace, IsTriedAgainWhileTheTargetIsHeld) {
    TempDrive drive;
    drive.MakeFile("data.txt", "old");
    HANDLE held = CreateFileW(WideHost(drive, "data.txt").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread letGo([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        CloseHandle(held);
    });
    TextWriter w("T:\\data.txt");
    w.Write("new");
    EXPECT_NO_THROW(w.Commit());
    letGo.join();
    EXPECT_EQ(drive.ReadAll("data.txt"), "new");
}

// A target held for good is reported, and the old file and nothing else stays.
TEST(WindowsReplace, ATargetHeldThroughoutIsReported) {
    TempDrive drive;
    drive.MakeFile("data.txt", "old");
    HANDLE held = CreateFileW(WideHost(drive, "data.txt").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    try {
        TextWriter w("T:\\data.txt");
        w.Write("new");
        w.Commit();
        ADD_FAILURE() << "replaced while held";
    } catch (const Failure& f) {
        EXPECT_EQ(TextToUtf8(f.message()),
                  "T:\\data.txt を置き換えできません（アクセスが拒否されました）。");
    }
    CloseHandle(held);
    EXPECT_EQ(drive.ReadAll("data.txt"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive.root()), {}), 1);
}

// Folders beneath the root are opened part by part from its handle, and host paths in the long
// form: a data file far past MAX_PATH is written, read and listed like any other.
TEST(WindowsLongPaths, DataFilesPastMaxPathAreWrittenReadAndListed) {
    TempDrive drive;
    std::string drivePath = "T:";
    std::string relative;
    while (drive.Host(relative).size() < 2 * MAX_PATH) {
        drivePath += "\\" + std::string(100, 'd');
        relative += (relative.empty() ? "" : "/") + std::string(100, 'd');
        ASSERT_FALSE(CreateFolder(drivePath)) << drivePath.size();
    }
    {
        TextWriter w(drivePath + "\\a.txt");
        w.Write("far\n");
        w.Commit();
    }
    TextReader r(drivePath + "\\a.txt");
    std::string line;
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, "far");
    EXPECT_EQ(ListAll(drivePath).at("a.txt").size, 5);
    EXPECT_TRUE(PathExists(drivePath + "\\a.txt"));
    EXPECT_TRUE(IsHostFolder(drive.Host(relative)));
}

TEST(WindowsNames, JapaneseNamesRoundTrip) {
    TempDrive drive;
    const std::wstring name = L"\x65E5\x672C\x8A9E.txt";  // 日本語.txt
    HANDLE file = CreateFileW((WideHost(drive, "") + L"\\" + name).c_str(), GENERIC_WRITE, 0,
                              nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "x\r\n", 3, &written, nullptr);
    CloseHandle(file);
    const std::string text = Sjis("日本語.txt");
    EXPECT_TRUE(ListAll("T:").count(text));
    {
        TextReader r("T:\\" + text);
        std::string line;
        ASSERT_TRUE(r.ReadLine(line));
        EXPECT_EQ(line, "x");
    }
    {
        TextWriter w("T:\\" + Sjis("新しい.txt"));
        w.Write("y");
        w.Commit();
    }
    EXPECT_NE(GetFileAttributesW((WideHost(drive, "") + L"\\\x65B0\x3057\x3044.txt").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

// A name with a surrogate standing alone (possible on NTFS, not on a Linux filesystem under
// Wine) is listed with its three bytes escaped, and that text opens the same file again.
TEST(WindowsNames, AnUnpairedSurrogateNameRoundTrips) {
    TempDrive drive;
    HANDLE file = CreateFileW((WideHost(drive, "") + L"\\a\xD800"
                                                     L"b.txt")
                                  .c_str(),
                              GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "this filesystem takes no such name (error " << GetLastError() << ")";
    DWORD written = 0;
    WriteFile(file, "z", 1, &written, nullptr);
    CloseHandle(file);
    EXPECT_TRUE(ListAll("T:").count("a%ED%A0%80b.txt"));
    TextReader r("T:\\a%ED%A0%80b.txt");
    std::string line;
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, "z");
}

// One holder at a time, also within one process; the lock goes with its handle.
TEST(WindowsLock, IsHeldUntilItsHandleCloses) {
    TempDrive drive;
    drive.MakeFolder("Kirafu");
    SystemError error;
    Handle first = LockFolder("T:\\Kirafu", error);
    ASSERT_FALSE(error);
    Handle second = LockFolder("T:\\Kirafu", error);
    EXPECT_EQ(error.reason, Reason::kBusy);
    EXPECT_FALSE(second.valid());
    first.Close();
    Handle third = LockFolder("T:\\Kirafu", error);
    EXPECT_FALSE(error);
    EXPECT_TRUE(third.valid());
    EXPECT_TRUE(std::filesystem::is_empty(test::FsPath(drive.Host("Kirafu"))))
        << "the lock leaves nothing in the data folder";
}

TEST(WindowsProcesses, OnlyRunningOnesRun) {
    EXPECT_TRUE(ProcessRuns(ThisProcess()));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    wchar_t command[] = L"cmd.exe /c exit 0";
    ASSERT_TRUE(CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                               nullptr, &startup, &child));
    const long number = static_cast<long>(child.dwProcessId);
    EXPECT_EQ(WaitForSingleObject(child.hProcess, 10000), WAIT_OBJECT_0);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);  // its number is free again once no handle holds it
    EXPECT_FALSE(ProcessRuns(number));
}

}  // namespace
}  // namespace kirafu
