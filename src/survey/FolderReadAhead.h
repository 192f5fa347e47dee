// The walk's folders listed ahead of it, on threads of their own.
//
// The walk takes its folders one at a time, in its own order. Meanwhile a reader thread lists
// folders the walk has still to reach, taking the last one found first, so that both cores list
// folders and the walk mostly finds its next one listed already. Whichever thread listed a folder,
// the walk takes its contents in the listing's order: CurrentList and FolderTable come out as if
// the walk had listed every folder itself, one after the other.
//
// A listed folder holds its sub-folders' names and its files' entry lines, ready to be moved into
// the tables, and one slot per sub-folder for that folder's own listing. Every folder is listed
// once, by the thread that claims it first; the walk waits only for a folder the reader is in the
// middle of.
//
// The reader keeps its lead within kLead bytes of texts listed and not yet taken by the walk; the
// walk, when it has to wait for a folder the reader is listing, lists one the reader has not
// come to instead. While listings wait on the disk (a drive not in the system's caches), more
// readers join in, up to kMostReaders: the disk then has several reads to work on at once. With
// the drive in the caches they would only take turns at the cores. A listing waits on the disk
// when its thread blocks more than once in kEntriesAWait entries; where the system does not count
// a thread's waits, when it takes more than kDiskSecondsPerEntry an entry (many times what a
// listing from the caches takes).
//
// Call order: construct (the drive's root held, DriveRoot set) right before the walk; Root(), then
// Child(folder, n) for the n-th sub-folder of a folder the walk took, in the walk's order, and
// Taken(folder) once its texts are moved out; the destructor stops the reader and waits for it.
// Without a second thread to be had (memory, a limit) every folder is listed by the walk's own
// thread, to the same result.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/FolderListing.h"
#include "platform/SystemError.h"

namespace kirafu {

struct ListedFolder {
    std::string path;   // drive path: "X:" for the root, "X:\a\b" below it
    int level = 0;      // 0 for the root
    SystemError error;  // why it could not be listed; nothing when it was (an empty one too)
    int64_t bytes = 0;  // what its texts take, about
    // The listing's entries in its order, back to back in `texts`: sub-folders by name, files by
    // their entry lines.
    struct Text {
        size_t end;  // where it ends in texts (it begins where the one before ends)
        bool isFolder;
    };
    std::string texts;
    std::vector<Text> entries;
    // The listing of each sub-folder, in the order of their names above; none for sub-folders
    // the walk does not enter.
    std::vector<std::unique_ptr<ListedFolder>> children;

    enum State : int { kWaiting, kListing, kListed };
    std::atomic<int> state{kWaiting};
};

class FolderReadAhead {
  public:
    // The folders of levels 1 to deepestEntered + 1 are listed (the root is level 0): the walk
    // enters the sub-folders of levels 0 to deepestEntered.
    FolderReadAhead(std::string driveRoot, int deepestEntered);
    FolderReadAhead(const FolderReadAhead&) = delete;
    FolderReadAhead& operator=(const FolderReadAhead&) = delete;
    ~FolderReadAhead();

    ListedFolder& Root();
    // The n-th sub-folder of `parent` (as its texts count folders), listed. A folder the reader
    // never knew of (one the walk adds of its own) is listed here.
    ListedFolder& Child(ListedFolder& parent, int n, const std::string& name);
    // The walk has moved the folder's texts into the tables: they no longer count in the lead.
    void Taken(ListedFolder& folder);
    // The walk is done with the folder and everything below it: what is kept of its sub-folders
    // goes (a while later, a few hundred at a time), so that the read-ahead holds the folders
    // of the walk's way, not of the whole drive.
    void Walked(ListedFolder& folder);

    static constexpr int64_t kLead = 8 << 20;
    static constexpr int kMostReaders = 3;
    static constexpr double kEntriesAWait = 20;
    static constexpr double kDiskSecondsPerEntry = 15e-6;

  private:
    ListedFolder& Take(ListedFolder& folder);
    void List(ListedFolder& folder, FolderListing& listing);
    // A folder found and not yet claimed, claimed for the caller (nullptr: none, or the lead is
    // used up). Waits for one when `wait`, until there is one or the read-ahead stops.
    ListedFolder* ClaimPending(bool wait, int reader = 0);
    // Wakes the readers that may list now (all of them when the read-ahead stops).
    void WakeReaders(int readers);
    void ReadAhead(int reader);

    const int deepestEntered_;
    std::unique_ptr<ListedFolder> root_;
    std::vector<std::unique_ptr<ListedFolder>> added_;  // folders the reader never knew of
    FolderListing ownListing_;                          // the walk's own thread's

    std::mutex mutex_;
    // Each reader waits on its own, so that a wake-up meant for one that may list now never goes
    // to one that may not.
    std::condition_variable wake_[kMostReaders];
    // The walk waits on it for a folder a reader is listing. (Not the atomic's own wait: the C++
    // library of the Windows build can miss its wake-up and leave the walk waiting for ever.)
    std::condition_variable listed_;
    std::vector<ListedFolder*> pending_;  // found, not yet claimed; the last found on top
    // Folders walked, to go once no entry of pending_ points to them.
    std::vector<std::unique_ptr<ListedFolder>> walked_;
    int64_t held_ = 0;    // bytes of texts listed and not yet taken
    double waiting_ = 0;  // waits (or seconds) an entry of the recent listings, a moving average
    int working_ = 1;     // the readers that may list now
    bool stop_ = false;
    std::vector<std::thread> readers_;
};

}  // namespace kirafu
