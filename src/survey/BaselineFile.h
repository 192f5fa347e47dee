// The baseline file: DriveRoot + "\Kirafu\zenkaidt.txt", the stored survey later surveys of
// the drive are compared with.
//
//   line 1      SurveyDate
//   line 2      " " SurveyTime
//   lines 3...  the entry lines of CurrentList, in order
//   last        "*"
// Shift-JIS, every line ended by CR LF.
//
// Call order, right after a survey: Start calls EnsureAndReadBaseline; Update calls
// WriteNewBaseline (it has no use for what the old baseline holds, so an old baseline that
// cannot be read, too large for the tables, say, is simply replaced). The file is replaced
// atomically and read with read access only; a baseline of more lines than PreviousList holds
// stops the command with a Failure. A baseline that cannot be written names the real cause: a
// drive not in the drive table, or the data folder that could not be made.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <thread>

#include "platform/DriveRoot.h"
#include "tables/LineTable.h"
#include "tables/TextTable.h"

namespace kirafu {

// Writes the baseline from CurrentList when the drive has none, then reads it.
void EnsureAndReadBaseline();
// Makes the data folder when the drive has none, then writes the baseline.
void WriteNewBaseline();
// Writes SurveyDate, SurveyTime and CurrentList up to and including its end marker.
void WriteBaseline();
// Reads the file into BaselineDate, BaselineTime and PreviousList. Lines are read whole and
// trimmed; reading stops after the end marker. A line that begins with the drive's letter in the
// other case is read with the drive's own case. A file without the end marker was cut short: it
// is refused with a Failure that says Update makes a new one, and left as it is.
void ReadBaseline();

// A baseline as read, in lists of its own: its two moment lines and its lines up to and including
// the end marker.
struct BaselineLines {
    Text date;
    Text time;
    LineTable lines;
};

// Start's reading of the baseline on a thread of its own, while the survey walks the drive: the
// walk mostly waits on the filesystem and the reading on memory, so on two cores the one costs
// little more than the other. What the tables hold afterwards is what EnsureAndReadBaseline after
// the survey gives.
//
// The thread reads into lists of its own and touches no working table; Finish moves them into
// BaselineDate, BaselineTime and PreviousList after the join. Meanwhile the walk may read the
// lines read so far (LinesRead, Line), to share their bytes (LineSharing).
//
// Call order: construct right before StartSurvey (DriveLetter set), call Finish right after it.
// When the survey fails instead, the destructor stops the reading and waits for it.
class BaselineReadAhead {
  public:
    // Starts reading when the drive has a baseline now; afterReading, when given, then runs on
    // the same thread with the lines read (work on them that need not wait for the survey; they
    // become PreviousList slot for slot).
    explicit BaselineReadAhead(std::function<void(const LineTable&)> afterReading = {});
    BaselineReadAhead(const BaselineReadAhead&) = delete;
    BaselineReadAhead& operator=(const BaselineReadAhead&) = delete;
    ~BaselineReadAhead();

    // Waits for the reading and throws its Failure. A drive that had no baseline at the start, or
    // whose baseline went away before it was read, goes through EnsureAndReadBaseline instead.
    void Finish();

    // While the reading goes on, on another thread: the number of lines read so far, the end
    // marker included when it has been read. Lines below it stay as they are until Finish.
    size_t LinesRead() const { return linesRead_.load(std::memory_order_acquire); }
    std::string_view Line(size_t n) const { return read_.lines.Written(n); }  // n < LinesRead()
    // The block the lines are read into, once LinesRead is above 0: they all lie in it unless
    // the file grew while it was read.
    const LineTable::Block& LinesBlock() const { return block_; }
    // afterReading has run to its end: what it made of the lines may be read from now on, on
    // any thread, and the lines read are all there are (lines()).
    bool AfterReadingDone() const { return afterReadingDone_.load(std::memory_order_acquire); }
    const LineTable& lines() const { return read_.lines; }

  private:
    void Stop();

    // The drive's root, held (or shared with the command's hold) until the reading has ended:
    // the survey's own hold, made and let go on the other thread meanwhile, shares it and never
    // closes it under the reading.
    DriveRootHold root_;
    std::string path_;
    std::function<void(const LineTable&)> afterReading_;
    BaselineLines read_;
    LineTable::Block block_;
    std::atomic<size_t> linesRead_{0};
    std::atomic<bool> afterReadingDone_{false};
    std::atomic<bool> stop_{false};
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace kirafu
