#include "survey/BaselineFile.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/NameCodec.h"
#include "platform/TextFile.h"
#include "tables/DataFolder.h"
#include "tables/WorkingTables.h"

namespace kirafu {

void WriteNewBaseline() {
    WorkingTables& t = TheTables();
    if (!TheDrives().RootOf(t.DriveLetter.empty() ? '\0' : t.DriveLetter[0])) {
        throw Failure(Sjis("ドライブ ") + t.DriveRoot +
                      Sjis(" はドライブ表にありません（kirafu-cli drives で一覧できます）。"));
    }
    // The folder may exist already; when it cannot be made, that is the cause to tell if the
    // baseline then cannot be written either.
    const std::string folder = DataFolderPath(t.DriveRoot);
    const SystemError folderError = CreateFolder(folder);
    try {
        WriteBaseline();
    } catch (const Failure&) {
        if (folderError && folderError.reason != Reason::kExists) {
            static const std::string kMaking = Sjis("作成");
            ThrowFileFailure(folder, kMaking, folderError);
        }
        throw;
    }
}

void EnsureAndReadBaseline() {
    if (!PathExists(BaselinePath(TheTables().DriveRoot))) WriteNewBaseline();
    ReadBaseline();
}

void WriteBaseline() {
    WorkingTables& t = TheTables();
    TextWriter file(BaselinePath(t.DriveRoot));
    file.Write(t.SurveyDate);
    file.Write("\n ");
    file.Write(t.SurveyTime);
    file.Write("\n");
    for (size_t i = 0; i < t.CurrentList.grown(); ++i) {
        const std::string_view line = t.CurrentList[i];
        file.Write(line);
        file.Write("\n");
        if (line == kEndMarker) break;
    }
    file.Commit();
}

namespace {

// Told of the reading as it goes: the block the lines go to, then the lines read, each as soon
// as it is in the list.
struct ReadingTold {
    LineTable::Block* block;
    std::atomic<size_t>* linesRead;
};

// The baseline at `path` into `read`, its lists new and of their own, given up between two lines
// once `stop` is set (the lines then end where the reading stopped). The file is read straight
// into the list's one block, the lines viewed where they lie.
void ReadBaselineLines(BaselineLines& read, const std::string& path, int32_t listSlots,
                       const std::atomic<bool>& stop, const ReadingTold& told = {}) {
    read.lines = LineTable(static_cast<size_t>(listSlots));
    // The two moment lines, the entries and the end marker.
    const uint64_t budget = (static_cast<uint64_t>(listSlots) + 2) * kLineBudgetBytes;
    TextReader file(path, TextReader::Folder::kDataFolder, budget);
    const size_t size = static_cast<size_t>(std::min(file.openedSize(), budget));
    char* const room = read.lines.ReserveBytes(size);
    if (told.block) *told.block = read.lines.NewestBlock();
    const size_t lastEntrySlot = static_cast<size_t>(listSlots - 1);
    // Lines that begin with this drive's letter in the other case (written before letters were
    // always upper case) are read as this drive's.
    const char letter = path.empty() ? 0 : path[0];
    const char otherCase =
        static_cast<char>(std::isupper(static_cast<unsigned char>(letter))
                              ? std::tolower(static_cast<unsigned char>(letter))
                              : std::toupper(static_cast<unsigned char>(letter)));
    int moments = 0;
    size_t n = 0;
    bool closed = false;
    // Takes one line, a view of room or (the file having grown) of a string of ReadLine's;
    // false once the reading ends.
    const auto take = [&](std::string_view line, std::string* outside) {
        if (stop.load(std::memory_order_relaxed)) return false;
        const std::string_view trimmed = Trim(line);
        if (moments < 2) {
            (moments++ == 0 ? read.date : read.time) = Text(trimmed);
            return true;
        }
        if (n == lastEntrySlot && trimmed != kEndMarker) {
            throw Failure(Sjis("基準ファイル ") + path + Sjis(" の行数が多すぎます（") +
                          std::to_string(lastEntrySlot) + Sjis(" 行まで）。"));
        }
        const bool otherLetter = trimmed.size() >= 2 && trimmed[0] == otherCase &&
                                 trimmed[1] == ':' && otherCase != letter;
        if (outside) {
            if (otherLetter)
                (*outside)[static_cast<size_t>(trimmed.data() - outside->data())] = letter;
            read.lines.Set(n++, trimmed);
        } else {
            if (otherLetter) room[trimmed.data() - room] = letter;
            read.lines.SetView(n++, trimmed);
        }
        if (told.linesRead) told.linesRead->store(n, std::memory_order_release);
        closed = trimmed == kEndMarker;
        return !closed;
    };
    if (!file.ReadLinesInto(room, size,
                            [&](std::string_view line) { return take(line, nullptr); })) {
        std::string line;
        while (file.ReadLine(line) && take(line, &line)) {
        }
    }
    if (closed || stop.load(std::memory_order_relaxed)) return;
    // The program always ends a baseline with the end marker: one without it was cut short,
    // and what is missing would show as added files. The file is left as it is.
    throw Failure(Sjis("基準ファイル ") + path +
                  Sjis(" は途中で切れています（最後の行「*」がありません）。このファイルとは"
                       "比べられません。「更新」で新しい基準ファイルを作れます。"));
}

// What was read, into BaselineDate, BaselineTime and PreviousList. The list comes as a whole:
// the slots past its end marker hold nothing of an earlier baseline, which nothing reads.
void KeepInTables(BaselineLines&& read) {
    WorkingTables& t = TheTables();
    t.BaselineDate = std::move(read.date);
    t.BaselineTime = std::move(read.time);
    std::swap(t.PreviousList, read.lines);
}

}  // namespace

void ReadBaseline() {
    const std::atomic<bool> never{false};
    const WorkingTables& t = TheTables();
    BaselineLines read;
    ReadBaselineLines(read, BaselinePath(t.DriveRoot), t.capacities.listSlots, never);
    KeepInTables(std::move(read));
}

BaselineReadAhead::BaselineReadAhead(std::function<void(const LineTable&)> afterReading)
    : root_(TheTables().DriveLetter.empty() ? '\0' : TheTables().DriveLetter[0]),
      afterReading_(std::move(afterReading)) {
    const WorkingTables& t = TheTables();
    if (t.DriveLetter.empty()) return;
    std::string path = BaselinePath(t.DriveLetter + ":");
    if (!PathExists(path)) return;  // also a drive not in the drive table
    path_ = std::move(path);
    const int32_t listSlots = t.capacities.listSlots;
    try {
        // The thread touches no working table: it reads into read_, which Finish moves in.
        thread_ = std::thread([this, listSlots] {
            try {
                ReadBaselineLines(read_, path_, listSlots, stop_, {&block_, &linesRead_});
                if (afterReading_ && !stop_) {
                    afterReading_(read_.lines);
                    afterReadingDone_.store(true, std::memory_order_release);
                }
            } catch (...) {
                failure_ = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had (memory or a limit): Finish reads the baseline itself.
    }
}

BaselineReadAhead::~BaselineReadAhead() {
    Stop();
}

void BaselineReadAhead::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void BaselineReadAhead::Finish() {
    if (!thread_.joinable()) {
        EnsureAndReadBaseline();
        return;
    }
    thread_.join();
    if (!failure_) {
        KeepInTables(std::move(read_));
        return;
    }
    if (!PathExists(path_)) {
        EnsureAndReadBaseline();
        return;
    }
    std::rethrow_exception(failure_);
}

}  // namespace kirafu
