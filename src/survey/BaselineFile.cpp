#include "survey/BaselineFile.h"

#include <cctype>
#include <cerrno>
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
    const int folderError = CreateFolder(folder);
    try {
        WriteBaseline();
    } catch (const Failure&) {
        if (folderError != 0 && folderError != EEXIST) {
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
    for (const Text& line : t.CurrentList) {
        file.Write(line);
        file.Write("\n");
        if (line == kEndMarker) break;
    }
    file.Commit();
}

namespace {

// ReadBaseline from `path`, given up between two lines once `stop` is set.
void ReadBaselineFile(const std::string& path, const std::atomic<bool>& stop) {
    WorkingTables& t = TheTables();
    // The two moment lines, the entries and the end marker.
    TextReader file(path, TextReader::Folder::kDataFolder,
                    (static_cast<uint64_t>(t.capacities.listSlots) + 2) * kLineBudgetBytes);
    std::string line;
    t.BaselineDate = file.ReadLine(line) ? Text(Trim(line)) : Text();
    t.BaselineTime = file.ReadLine(line) ? Text(Trim(line)) : Text();
    const size_t lastEntrySlot = static_cast<size_t>(t.capacities.listSlots - 1);
    // Lines that begin with this drive's letter in the other case (written before letters were
    // always upper case) are read as this drive's.
    const char letter = path.empty() ? 0 : path[0];
    const char otherCase =
        static_cast<char>(std::isupper(static_cast<unsigned char>(letter))
                              ? std::tolower(static_cast<unsigned char>(letter))
                              : std::toupper(static_cast<unsigned char>(letter)));
    size_t n = 0;
    bool closed = false;
    while (!stop.load(std::memory_order_relaxed) && file.ReadLine(line)) {
        std::string_view trimmed = Trim(line);
        if (n == lastEntrySlot && trimmed != kEndMarker) {
            throw Failure(Sjis("基準ファイル ") + path + Sjis(" の行数が多すぎます（") +
                          std::to_string(lastEntrySlot) + Sjis(" 行まで）。"));
        }
        Text& slot = t.PreviousList[n++];
        slot.assign(trimmed);
        if (slot.size() >= 2 && slot[0] == otherCase && slot[1] == ':' && otherCase != letter)
            slot[0] = letter;
        if (trimmed == kEndMarker) {
            closed = true;
            break;
        }
    }
    if (closed || stop.load(std::memory_order_relaxed)) return;
    // The program always ends a baseline with the end marker: one without it was cut short,
    // and what is missing would show as added files. The file is left as it is.
    throw Failure(Sjis("基準ファイル ") + path +
                  Sjis(" は途中で切れています（最後の行「*」がありません）。このファイルとは"
                       "比べられません。「更新」で新しい基準ファイルを作れます。"));
}

}  // namespace

void ReadBaseline() {
    const std::atomic<bool> never{false};
    ReadBaselineFile(BaselinePath(TheTables().DriveRoot), never);
}

BaselineReadAhead::BaselineReadAhead(std::function<void()> afterReading)
    : afterReading_(std::move(afterReading)) {
    const WorkingTables& t = TheTables();
    if (t.DriveLetter.empty()) return;
    std::string path = BaselinePath(t.DriveLetter + ":");
    if (!PathExists(path)) return;  // also a drive not in the drive table
    path_ = std::move(path);
    try {
        thread_ = std::thread([this] {
            try {
                ReadBaselineFile(path_, stop_);
                if (afterReading_ && !stop_) afterReading_();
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
    if (!failure_) return;
    if (!PathExists(path_)) {
        EnsureAndReadBaseline();
        return;
    }
    std::rethrow_exception(failure_);
}

}  // namespace kirafu
