#include "cli/JsonOutput.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/DriveTable.h"
#include "platform/NameCodec.h"
#include "survey/EntryLine.h"
#include "tables/ChangeMarks.h"

namespace kirafu::cli {
namespace {

using nlohmann::ordered_json;

// Whether the text is well-formed UTF-8 from end to end.
bool IsValidUtf8(std::string_view s) {
    char32_t u = 0;
    for (size_t i = 0, n = 0; i < s.size(); i += n) {
        n = DecodeUtf8(s, i, u);
        if (n == 0) return false;
    }
    return true;
}

std::string Hex(std::string_view bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (char c : bytes) {
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

// The marks of the two versions of an overwritten file.
bool IsOverwriteMark(char mark) {
    return mark == kNewVersionMark || mark == kLostVersionMark;
}

struct Change {
    char mark;
    EntryParts parts;
};

std::optional<Change> Split(const std::string& entry) {
    if (entry.empty()) return std::nullopt;
    auto parts = ParseEntryLine(std::string_view(entry).substr(0, entry.size() - 1));
    if (!parts) return std::nullopt;
    return Change{entry.back(), *parts};
}

void AddPaths(ordered_json& item, std::string_view drivePath) {
    if (auto host = TheDrives().ToHostPath(drivePath)) {
        item["path"] = *host;
        if (!IsValidUtf8(*host)) item["path_bytes"] = Hex(*host);
    }
    item["drive_path"] = TextToUtf8(drivePath);
}

ordered_json Version(const EntryParts& parts) {
    return {{"size_kb", parts.sizeValue}, {"time", std::string(parts.time)}};
}

// The text of a line as UTF-8 in "line", and its exact bytes in "line_bytes" whenever the UTF-8
// form differs from them (any byte outside ASCII), so the line can be found again in the file.
void AddLine(ordered_json& item, std::string_view text) {
    const std::string utf8 = TextToUtf8(text);
    item["line"] = utf8;
    if (utf8 != text) item["line_bytes"] = Hex(text);
}

// A change whose line is no entry line (a stray line in a baseline, say): its change as its
// mark gives it and the line itself, so that no change is left out of the document. A last
// byte that is no change mark stays part of the line.
ordered_json UnreadableChange(std::string_view entry) {
    ordered_json item;
    const char mark = entry.empty() ? '\0' : entry.back();
    const std::string_view line = entry.substr(0, entry.empty() ? 0 : entry.size() - 1);
    switch (mark) {
        case kAddedMark:
            item["change"] = "added";
            AddLine(item, line);
            break;
        case kDeletedMark:
            item["change"] = "deleted";
            AddLine(item, line);
            break;
        case kNewVersionMark:
        case kLostVersionMark:
            item["change"] = "overwritten";
            AddLine(item[mark == kNewVersionMark ? "new" : "old"], line);
            break;
        default:
            item["change"] = "unknown";
            AddLine(item, entry);
    }
    return item;
}

}  // namespace

std::string ResultJson(std::string_view driveRoot, const JsonPeriod& period,
                       const std::vector<std::string>& entries, bool changedOutsideDataFolder,
                       const std::vector<JsonPassedOver>* passedOver) {
    ordered_json doc;
    doc["drive"] = TextToUtf8(driveRoot);
    doc["period"] = {{"baseline", period.baseline}, {"survey", period.survey}};
    ordered_json changes = ordered_json::array();
    for (size_t k = 0; k < entries.size(); ++k) {
        const std::optional<Change> c = Split(entries[k]);
        if (!c) {
            changes.push_back(UnreadableChange(entries[k]));
            continue;
        }
        ordered_json item;
        if (c->mark == kAddedMark || c->mark == kDeletedMark) {
            item["change"] = c->mark == kAddedMark ? "added" : "deleted";
            AddPaths(item, c->parts.drivePath);
            item["size_kb"] = c->parts.sizeValue;
            item["time"] = std::string(c->parts.time);
        } else if (IsOverwriteMark(c->mark)) {
            item["change"] = "overwritten";
            // The pair's two entries stand side by side, the old version first or second.
            std::optional<Change> other;
            if (k + 1 < entries.size()) other = Split(entries[k + 1]);
            const bool paired = other && IsOverwriteMark(other->mark) && other->mark != c->mark;
            const Change& newer = c->mark == kNewVersionMark || !paired ? *c : *other;
            AddPaths(item, newer.parts.drivePath);
            if (paired) {
                const Change& older = c->mark == kLostVersionMark ? *c : *other;
                item["old"] = Version(older.parts);
                item["new"] = Version(newer.parts);
                if (older.parts.drivePath != newer.parts.drivePath)
                    item["old"]["drive_path"] = TextToUtf8(older.parts.drivePath);
                ++k;
            } else {
                item[c->mark == kNewVersionMark ? "new" : "old"] = Version(c->parts);
            }
        } else {
            changes.push_back(UnreadableChange(entries[k]));
            continue;
        }
        changes.push_back(std::move(item));
    }
    doc["changed_outside_data_folder"] = changedOutsideDataFolder;
    doc["changes"] = std::move(changes);
    if (passedOver) {
        ordered_json folders = ordered_json::array();
        for (const JsonPassedOver& f : *passedOver) {
            ordered_json item;
            AddPaths(item, f.drivePath);
            item["reason"] = f.reason;
            folders.push_back(std::move(item));
        }
        doc["passed_over"] = std::move(folders);
    }
    return doc.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace kirafu::cli
