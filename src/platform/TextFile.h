// Text files in text mode, one open at a time.
//
// TextWriter turns each "\n" into CR LF and replaces its file atomically and durably. The folder
// that holds the file is opened once, beneath the drive root (the one the command holds), with
// no symbolic link followed at any step; everything after that is done relative to that folder.
// The new content goes into an unnamed file of that folder (O_TMPFILE), which is given a
// temporary name only once it is whole and synced, and renamed over the target at once: a
// failure, or a kill at any moment, leaves the old file byte for byte as it was, or the new one,
// and nothing else but, at the worst, a temporary name of the program's own (TemporaryName)
// that the next writer in that folder removes. The new file keeps the permissions of the file it
// replaces (mode; owner and group when run as root), or takes those of a file beside it that the
// caller names, so that a private file never becomes readable by all. Before it writes, and
// again before it replaces, it checks that the drive root the command holds is still where the
// drive's folder leads.
//
// Data files are the program's own: a target or a data-folder file to read that is a link, a
// hard link (more than one name), or, when run as root, another user's file, is refused.
//
// TextReader opens read-only and without blocking, refuses anything that is not a regular file
// (a FIFO, a device), and gives whole lines, CR LF (or LF) being one line end; a last line
// without a line end is a line all the same. A line longer than kMaxLineBytes is refused: no
// file the program writes has one, and a file that claims more must not take memory for it.
// A reader may also be given a budget for the whole file, so that what a read costs follows
// the table it fills, not what the file claims to hold.
//
// Every failure throws Failure with a message naming the file in drive form.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/FileIo.h"
#include "platform/Handle.h"
#include "platform/SystemError.h"

namespace kirafu {

// The longest line a reader takes. The longest entry or display line the program can write is
// about 8 KiB (ten folder levels of 255-byte names, each byte at worst a three-byte %XX escape).
constexpr size_t kMaxLineBytes = 64 * 1024;

// What the lines of a file may take on average, for the budget of a reader that fills a table:
// many times a real entry or display line (under 200 bytes for most), so a real file never
// comes near it.
constexpr uint64_t kLineBudgetBytes = 4 * 1024;

// What a file operation was doing when it failed, for its message.
enum class FileAct { kCreate, kWrite, kReplace, kOpen, kRead };

class TextWriter {
  public:
    // Starts replacing the file at drivePath. A new file takes the permissions of
    // `permissionsOf` (a name in the same folder) when that file exists.
    explicit TextWriter(std::string_view drivePath, std::string_view permissionsOf = {});
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    // Without Commit the new content is dropped and the target stays as it was.
    ~TextWriter();

    // Appends text, "\n" written as CR LF.
    void Write(std::string_view text);
    // Flushes, syncs and puts the new file in place.
    void Commit();

  private:
    void Flush();
    void Abandon() noexcept;
    [[noreturn]] void Fail(FileAct act, const SystemError& error);

    std::string drivePath_;
    std::string name_;      // the target's host name in its folder
    std::string tempName_;  // the name the new file has between naming and replacing
    Handle folder_;
    Handle file_;
    bool claimed_ = false;  // holds the process's one open file
    bool named_ = false;    // the new file has its temporary name
    std::string buffer_;
};

class TextReader {
  public:
    enum class Folder { kAnyFolder, kDataFolder };
    // Opens drivePath for reading. With kDataFolder no folder on the way from the drive root may
    // be a symbolic link either.
    // A file whose lines take more than maxBytes bytes is refused at the line that passes it;
    // the lines before it have been given.
    explicit TextReader(std::string_view drivePath, Folder folder = Folder::kDataFolder,
                        uint64_t maxBytes = UINT64_MAX);
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    ~TextReader();

    // The next whole line without its line end; false at the end of the file.
    bool ReadLine(std::string& line);
    // The file's size when it was opened: its lines take no more bytes, unless it grew since.
    uint64_t openedSize() const { return openedSize_; }
    // Reads the rest of the file into room[0 .. size-1] and gives its lines to `line` in order,
    // each as ReadLine would, but as a view of room (which the caller may write within the line),
    // until `line` returns false or the file ends: no line is copied. Returns false when room
    // filled up before the end of the file (it grew since it was opened): ReadLine then gives
    // the line that did not fit and those after it.
    bool ReadLinesInto(char* room, size_t size, const std::function<bool(std::string_view)>& line);

  private:
    bool Fill();
    [[noreturn]] void RefuseLongLine() const;
    // Counts the bytes of a line taken, refusing the file once they pass the budget.
    void Consume(size_t bytes);

    std::string drivePath_;
    uint64_t maxBytes_;
    uint64_t bytesRead_ = 0;
    uint64_t openedSize_ = 0;
    Handle file_;
    std::string buffer_;
    size_t pos_ = 0;
    bool eof_ = false;
};

// The temporary name a writer of process `pid` gives the new content of file `name` (host
// names): ".kirafu-temp-<pid>-<name>", a name no user chooses.
std::string TemporaryName(std::string_view name, long pid);

// Removes from the folder the temporary names of writers whose process has ended: a writer
// killed at the one moment its new file has such a name. Only the program's own names go: those
// TemporaryName makes, and the "zenkaidt.txt.tmp<pid>" and "KF<digits>.log.tmp<pid>" of earlier
// versions. Commands call it before their survey, so that such a name is never taken for a file
// of the drive.
void RemoveStaleTemporaries(std::string_view folderDrivePath);

// Makes a file in the folder and lets it go again (an unnamed one where the filesystem has
// them, else one of the program's temporary names): {} when files can be made there, or why
// not. Commands check their data folder with it before they walk a drive.
SystemError TryMakingAFile(const Handle& folder);

// The text without the bytes 0x00 to 0x20 at its beginning and end.
std::string_view Trim(std::string_view text);

}  // namespace kirafu
