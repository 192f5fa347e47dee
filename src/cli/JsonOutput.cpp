#include "cli/JsonOutput.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/DriveTable.h"
#include "platform/NameCodec.h"
#include "survey/EntryLine.h"

namespace kirafu::cli {
namespace {

using nlohmann::ordered_json;

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t n;
        unsigned cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            n = 1;
            cp = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 2;
            cp = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 3;
            cp = b & 0x07u;
        } else {
            return false;
        }
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
        if (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) return false;
        i += n + 1;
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
        case '+':
            item["change"] = "added";
            AddLine(item, line);
            break;
        case '-':
            item["change"] = "deleted";
            AddLine(item, line);
            break;
        case '*':
        case '!':
            item["change"] = "overwritten";
            AddLine(item[mark == '*' ? "new" : "old"], line);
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
        if (c->mark == '+' || c->mark == '-') {
            item["change"] = c->mark == '+' ? "added" : "deleted";
            AddPaths(item, c->parts.drivePath);
            item["size_kb"] = c->parts.sizeValue;
            item["time"] = std::string(c->parts.time);
        } else if (c->mark == '*' || c->mark == '!') {
            item["change"] = "overwritten";
            // The pair's two entries stand side by side, the old version first or second.
            std::optional<Change> other;
            if (k + 1 < entries.size()) other = Split(entries[k + 1]);
            const bool paired =
                other && (other->mark == '*' || other->mark == '!') && other->mark != c->mark;
            const Change& newer = c->mark == '*' || !paired ? *c : *other;
            AddPaths(item, newer.parts.drivePath);
            if (paired) {
                const Change& older = c->mark == '!' ? *c : *other;
                item["old"] = Version(older.parts);
                item["new"] = Version(newer.parts);
                if (older.parts.drivePath != newer.parts.drivePath)
                    item["old"]["drive_path"] = TextToUtf8(older.parts.drivePath);
                ++k;
            } else {
                item[c->mark == '*' ? "new" : "old"] = Version(c->parts);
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
