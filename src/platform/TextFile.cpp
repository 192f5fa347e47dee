#include "platform/TextFile.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/DriveRoot.h"
#include "platform/DriveTable.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Folders.h"
#include "platform/NameCodec.h"

namespace kirafu {
namespace {

// One open text file at a time, whichever thread opens it.
std::atomic<bool> gFileOpen{false};

constexpr size_t kChunk = 1 << 16;
constexpr std::string_view kTempPrefix = ".kirafu-temp-";
// The temporary names of earlier versions: "<name>.tmp<pid>", of the program's own files only.
constexpr std::string_view kOldTempMark = ".tmp";

// The verb phrase of a failure's message, in Shift-JIS.
const std::string& Verb(FileAct act) {
    static const std::string kVerbs[] = {Sjis("作成"), Sjis("書き込み"), Sjis("置き換え"),
                                         Sjis("開くことが"), Sjis("読み込み")};
    return kVerbs[static_cast<int>(act)];
}

[[noreturn]] void ThrowLinkRefused(std::string_view drivePath) {
    std::string text(drivePath);
    text += Sjis(" はシンボリックリンクを通るため、使いません。");
    throw Failure(std::move(text));
}

[[noreturn]] void ThrowNotRegular(std::string_view drivePath) {
    std::string text(drivePath);
    text += Sjis(" は通常のファイルではないため、開きません。");
    throw Failure(std::move(text));
}

// A failure to open or make a file: a link on the way is said as such.
[[noreturn]] void ThrowOpenFailure(std::string_view drivePath, FileAct act,
                                   const SystemError& error) {
    if (error == Reason::kLink) ThrowLinkRefused(drivePath);
    ThrowFileFailure(drivePath, Verb(act), error);
}

void ClaimFileSlot() {
    if (gFileOpen.exchange(true))
        throw Failure(Sjis("内部エラー：二つのファイルを同時に開こうとしました。"));
}

void ReleaseFileSlot() {
    gFileOpen = false;
}

// The drive path of the folder holding drivePath.
std::string FolderOf(std::string_view drivePath) {
    const size_t nameSize = FileNameOf(drivePath).size();
    return std::string(drivePath.substr(0, drivePath.size() - nameSize - 1));
}

// Whether digits is a process number (a few decimal digits).
std::optional<long> ProcessNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::strtol(std::string(digits).c_str(), nullptr, 10);
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process number in a temporary name of the program's own, and the name of the file it was
// to replace; nothing for any other name.
std::optional<long> TemporaryOwner(std::string_view entry, std::string_view& target) {
    if (entry.starts_with(kTempPrefix)) {
        const std::string_view rest = entry.substr(kTempPrefix.size());
        const size_t dash = rest.find('-');
        if (dash == std::string_view::npos) return std::nullopt;
        target = rest.substr(dash + 1);
        return target.empty() ? std::nullopt : ProcessNumber(rest.substr(0, dash));
    }
    const size_t mark = entry.rfind(kOldTempMark);
    if (mark == std::string_view::npos) return std::nullopt;
    target = entry.substr(0, mark);
    const bool baseline = target == "zenkaidt.txt";
    const bool log = target.starts_with("KF") && target.ends_with(".log") &&
                     IsDigits(target.substr(2, target.size() - 6));
    if (!baseline && !log) return std::nullopt;
    return ProcessNumber(entry.substr(mark + kOldTempMark.size()));
}

// Temporary names left by writers that were killed between naming their new file and renaming
// it over the target: removed, unless their process still runs. An empty name: those of any
// file.
void RemoveStaleTemporariesIn(const Handle& folder, const std::string& name) {
    for (const std::string& entry : NamesIn(folder)) {
        std::string_view target;
        const std::optional<long> process = TemporaryOwner(entry, target);
        if (!process || (!name.empty() && target != name)) continue;
        if (*process == ThisProcess() || ProcessRuns(*process)) continue;
        RemoveName(folder, entry);
    }
}

// Refuses a data file that is not the program's own: one with other names (a hard link), or,
// when run as root, one that belongs to another user.
void RefuseForeignDataFile(std::string_view drivePath, const FileFacts& facts) {
    if (facts.names > 1) {
        throw Failure(
            std::string(drivePath) +
            Sjis(" はほかの名前でもリンクされたファイル（ハードリンク）のため、使いません。"));
    }
    if (facts.ownedByOther) {
        throw Failure(std::string(drivePath) + Sjis(" はほかのユーザー（uid ") +
                      std::to_string(facts.owner) +
                      Sjis("）のファイルのため、管理者（root）では使いません。"));
    }
}

}  // namespace

std::string TemporaryName(std::string_view name, long pid) {
    std::string temp(kTempPrefix);
    temp += std::to_string(pid);
    temp += '-';
    temp += name;
    return temp;
}

void RemoveStaleTemporaries(std::string_view folderDrivePath) {
    SystemError error;
    const Handle folder = OpenFolderBeneath(folderDrivePath, error);
    if (!error) RemoveStaleTemporariesIn(folder, "");
}

SystemError TryMakingAFile(const Handle& folder) {
    SystemError error;
    Handle file = TheFileIo().MakeUnnamed(folder, error);
    if (error == Reason::kUnsupported) {
        const std::string name = TemporaryName("probe", ThisProcess());
        file = TheFileIo().MakeNamed(folder, name, error);
        if (!error) RemoveName(folder, name);
    }
    return error;
}

TextWriter::TextWriter(std::string_view drivePath, std::string_view permissionsOf)
    : drivePath_(drivePath) {
    auto parts = TheDrives().HostPartsOf(drivePath);
    if (!parts || parts->empty())
        ThrowFileFailure(drivePath, Verb(FileAct::kCreate), {Reason::kNotFound, 0});
    name_ = parts->back();
    tempName_ = TemporaryName(name_, ThisProcess());
    CheckHeldRootUnchanged(drivePath[0]);
    ClaimFileSlot();
    claimed_ = true;
    SystemError error;
    folder_ = OpenFolderBeneath(FolderOf(drivePath), error);
    if (error) {
        Abandon();
        ThrowOpenFailure(drivePath, FileAct::kCreate, error);
    }
    const FileFacts target = LookAt(folder_, name_, error);
    if (target.isLink) {
        Abandon();
        ThrowLinkRefused(drivePath);
    }
    if (target.isRegular) {
        try {
            RefuseForeignDataFile(drivePath, target);
        } catch (...) {
            Abandon();
            throw;
        }
    }
    RemoveStaleTemporariesIn(folder_, name_);
    // Private until it has the permissions it is to keep.
    file_ = TheFileIo().MakeUnnamed(folder_, error);
    if (error == Reason::kUnsupported) {
        // A filesystem without unnamed files: a named one, known to the next writer.
        file_ = TheFileIo().MakeNamed(folder_, tempName_, error);
        named_ = !error;
    }
    if (error) Fail(FileAct::kCreate, error);
    const std::string model = permissionsOf.empty() ? std::string() : TextToHostName(permissionsOf);
    if (SystemError given = GivePermissions(file_, folder_, name_, model))
        Fail(FileAct::kWrite, given);
    buffer_.reserve(kChunk + 1024);
}

TextWriter::~TextWriter() {
    Abandon();
}

void TextWriter::Abandon() noexcept {
    file_.Close();
    if (named_) RemoveName(folder_, tempName_);
    named_ = false;
    folder_.Close();
    if (claimed_) ReleaseFileSlot();
    claimed_ = false;
}

void TextWriter::Fail(FileAct act, const SystemError& error) {
    Abandon();
    ThrowFileFailure(drivePath_, Verb(act), error);
}

void TextWriter::Write(std::string_view text) {
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            buffer_.append(text.substr(start));
            break;
        }
        buffer_.append(text.substr(start, nl - start));
        buffer_ += "\r\n";
        start = nl + 1;
    }
    if (buffer_.size() >= kChunk) Flush();
}

void TextWriter::Flush() {
    size_t done = 0;
    while (done < buffer_.size()) {
        SystemError error;
        const int64_t n =
            TheFileIo().Write(file_, buffer_.data() + done, buffer_.size() - done, error);
        if (n <= 0) Fail(FileAct::kWrite, n < 0 ? error : SystemError{Reason::kNoSpace, 0});
        done += static_cast<size_t>(n);
    }
    buffer_.clear();
}

void TextWriter::Commit() {
    Flush();
    if (SystemError error = TheFileIo().Sync(file_)) Fail(FileAct::kWrite, error);
    if (!named_) {
        // A temporary name of its own; one left by an earlier run of this process number goes.
        RemoveName(folder_, tempName_);
        if (SystemError error = TheFileIo().Name(file_, folder_, tempName_))
            Fail(FileAct::kWrite, error);
        named_ = true;
    }
    if (SystemError error = file_.Close()) Fail(FileAct::kWrite, error);
    // The new file durable under its temporary name before it replaces the old one.
    if (SystemError error = TheFileIo().SyncFolder(folder_)) Fail(FileAct::kWrite, error);
    SystemError looked;
    if (LookAt(folder_, name_, looked).isLink) {
        Abandon();  // made a link while we wrote: leave it alone
        ThrowLinkRefused(drivePath_);
    }
    try {
        CheckHeldRootUnchanged(drivePath_[0]);
    } catch (...) {
        Abandon();
        throw;
    }
    if (SystemError error = TheFileIo().Replace(folder_, tempName_, name_))
        Fail(FileAct::kReplace, error);
    named_ = false;
    // The rename itself made durable. It has happened already: a failure here can only be told.
    const SystemError synced = TheFileIo().SyncFolder(folder_);
    Abandon();
    if (synced) {
        throw Failure(drivePath_ +
                      Sjis(" を置き換えましたが、ディスクへの記録を確かめられません（") +
                      ReasonText(synced) + Sjis("）。"));
    }
}

TextReader::TextReader(std::string_view drivePath, Folder folder, uint64_t maxBytes)
    : drivePath_(drivePath), maxBytes_(maxBytes) {
    ClaimFileSlot();
    SystemError error;
    if (folder == Folder::kDataFolder) {
        auto parts = TheDrives().HostPartsOf(drivePath);
        if (!parts || parts->empty()) {
            error = {Reason::kNotFound, 0};
        } else {
            const Handle parent = OpenFolderBeneath(FolderOf(drivePath), error);
            if (!error) file_ = TheFileIo().OpenToRead(parent, parts->back(), error);
        }
    } else {
        // From wherever the user keeps it, by its host path.
        auto host = TheDrives().ToHostPath(drivePath);
        if (host)
            file_ = OpenHostFile(*host, error);
        else
            error = {Reason::kNotFound, 0};
    }
    if (error) {
        ReleaseFileSlot();
        ThrowOpenFailure(drivePath, FileAct::kOpen, error);
    }
    const FileFacts facts = FactsOf(file_, error);
    const auto refuse = [this](auto thrower) {
        file_.Close();
        ReleaseFileSlot();
        thrower();
    };
    if (error) refuse([&] { ThrowFileFailure(drivePath, Verb(FileAct::kOpen), error); });
    if (facts.isRegular && folder == Folder::kDataFolder) {
        try {
            RefuseForeignDataFile(drivePath, facts);
        } catch (...) {
            file_.Close();
            ReleaseFileSlot();
            throw;
        }
    }
    if (facts.isFolder)
        refuse([&] { ThrowFileFailure(drivePath, Verb(FileAct::kOpen), {Reason::kIsFolder, 0}); });
    if (!facts.isRegular) refuse([&] { ThrowNotRegular(drivePath); });
    openedSize_ = facts.bytes;
}

TextReader::~TextReader() {
    if (file_.valid()) {
        file_.Close();
        ReleaseFileSlot();
    }
}

bool TextReader::Fill() {
    if (eof_) return false;
    if (pos_ > 0) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    if (buffer_.size() > kMaxLineBytes) RefuseLongLine();
    size_t old = buffer_.size();
    buffer_.resize(old + kChunk);
    SystemError error;
    const int64_t n = TheFileIo().Read(file_, buffer_.data() + old, kChunk, error);
    if (n < 0) {
        buffer_.resize(old);
        ThrowFileFailure(drivePath_, Verb(FileAct::kRead), error);
    }
    buffer_.resize(old + static_cast<size_t>(n));
    if (n == 0) eof_ = true;
    return n > 0;
}

void TextReader::RefuseLongLine() const {
    throw Failure(drivePath_ + Sjis(" の行が長すぎます（") + std::to_string(kMaxLineBytes) +
                  Sjis(" バイトまで）。結果ログや基準ファイルではありません。"));
}

bool TextReader::ReadLinesInto(char* room, size_t size,
                               const std::function<bool(std::string_view)>& line) {
    // Read in pieces, so that the first lines are given while the rest is still on its way.
    constexpr size_t kPiece = 1 << 20;
    // What ReadLine has read ahead comes first.
    size_t filled = std::min(buffer_.size() - pos_, size);
    if (filled > 0) std::memcpy(room, buffer_.data() + pos_, filled);
    buffer_.erase(0, pos_ + filled);
    pos_ = 0;
    size_t begin = 0;  // the first byte of the line in hand
    size_t scanned = 0;
    for (;;) {
        while (const void* found = filled > scanned
                                       ? std::memchr(room + scanned, '\n', filled - scanned)
                                       : nullptr) {
            const size_t nl = static_cast<size_t>(static_cast<const char*>(found) - room);
            const size_t end = (nl > begin && room[nl - 1] == '\r') ? nl - 1 : nl;
            if (end - begin > kMaxLineBytes) RefuseLongLine();
            Consume(nl + 1 - begin);
            const size_t first = begin;
            begin = scanned = nl + 1;
            if (!line({room + first, end - first})) return true;
        }
        scanned = filled;
        // A line end may still come as a CR LF.
        if (filled - begin > kMaxLineBytes + 1) RefuseLongLine();
        if (!buffer_.empty() || eof_) break;
        SystemError error;
        if (filled == size) {
            // Room is full: the file ends here, or it grew, and then the unfinished line and
            // what follows go to ReadLine.
            std::string more(kChunk, '\0');
            const int64_t n = TheFileIo().Read(file_, more.data(), more.size(), error);
            if (n < 0) ThrowFileFailure(drivePath_, Verb(FileAct::kRead), error);
            if (n == 0) {
                eof_ = true;
                break;
            }
            more.resize(static_cast<size_t>(n));
            buffer_.assign(room + begin, filled - begin);
            buffer_ += more;
            return false;
        }
        const int64_t n =
            TheFileIo().Read(file_, room + filled, std::min(kPiece, size - filled), error);
        if (n < 0) ThrowFileFailure(drivePath_, Verb(FileAct::kRead), error);
        if (n == 0) eof_ = true;
        filled += static_cast<size_t>(n);
    }
    if (!buffer_.empty()) {
        // ReadLine had read ahead more than room holds: it gives the rest.
        buffer_.insert(0, room + begin, filled - begin);
        return false;
    }
    if (begin < filled) {
        Consume(filled - begin);
        line({room + begin, filled - begin});
    }
    return true;
}

void TextReader::Consume(size_t bytes) {
    bytesRead_ += bytes;
    if (bytesRead_ > maxBytes_) {
        throw Failure(drivePath_ + Sjis(" は大きすぎます（") + std::to_string(maxBytes_) +
                      Sjis(" バイトまで）。結果ログや基準ファイルではありません。"));
    }
}

bool TextReader::ReadLine(std::string& line) {
    size_t searchFrom = pos_;
    for (;;) {
        size_t nl = buffer_.find('\n', searchFrom);
        if (nl != std::string::npos) {
            size_t end = (nl > pos_ && buffer_[nl - 1] == '\r') ? nl - 1 : nl;
            Consume(nl + 1 - pos_);
            line.assign(buffer_, pos_, end - pos_);
            pos_ = nl + 1;
            return true;
        }
        searchFrom = buffer_.size() - pos_;  // relative to pos_ after Fill moves the data
        if (!Fill()) {
            if (pos_ >= buffer_.size()) return false;
            Consume(buffer_.size() - pos_);
            line.assign(buffer_, pos_, std::string::npos);
            pos_ = buffer_.size();
            return true;
        }
        // Fill moved the unread rest to the front: pos_ is 0 now.
    }
}

std::string_view Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20) --e;
    return text.substr(b, e - b);
}

}  // namespace kirafu
