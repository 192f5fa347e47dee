// A temporary folder that stands as a drive, and small helpers to build fixture trees in it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kirafu::test {

// A fresh temporary folder, made drive `letter` of the drive table (the table then holds only
// this drive). Removed with everything in it at the end of the test.
class TempDrive {
  public:
    explicit TempDrive(char letter = 'T');
    ~TempDrive();
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;

    const std::string& root() const { return root_; }
    // Host path of a path relative to the root ("a/b.txt"), in the system's separators.
    std::string Host(std::string_view relative) const;
    // Makes the folders of relative (all of them).
    void MakeFolder(std::string_view relative) const;
    // Writes a file (folders made as needed) and sets its modification time.
    void MakeFile(std::string_view relative, std::string_view content = {},
                  long long mtime = 1041757508 /* 2003-01-05 9:05:08 UTC */) const;
    void MakeSparseFile(std::string_view relative, long long size) const;
    void SetTime(std::string_view relative, long long mtime) const;
    std::string ReadAll(std::string_view relative) const;

  private:
    std::string root_;
};

// A fresh folder in the system's temporary folder, its name `prefix` and six letters.
std::string MakeScratchFolder(std::string_view prefix);

}  // namespace kirafu::test
