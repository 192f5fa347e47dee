// Host files as the tests make them, the backend's way: a host path (UTF-8 bytes, as the program
// takes them) as the standard library's path, and a file's modification time set on the entry
// itself (on Linux a link's own time, not its target's; on Windows a reparse point's).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kirafu::test {

// The host path as a std::filesystem path: its bytes on Linux, its UTF-16 on Windows.
std::filesystem::path FsPath(const std::string& hostPath);

// Writes a file of that content (made or emptied first) and sets its modification time; false
// when the system refuses.
bool WriteHostFile(const std::string& hostPath, std::string_view content, long long mtime);

// Sets the modification time of the host path to `mtime` seconds since 1970 (UTC); false when
// the system refuses.
bool SetModificationTime(const std::string& hostPath, long long mtime);

}  // namespace kirafu::test
