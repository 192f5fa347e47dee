/*
 * Builds the drive table from a KIRAFU_DRIVES value or a list of drives, and converts between
 * drive paths and host paths with it. FromSetting parses items into Drives and hands them to
 * FromDrives, which orders them by letter. RootOf, HostPartsOf and ToHostPath find a drive by its
 * letter, while ToDrivePath picks the drive whose root is the longest prefix of the host path.
 * FileNameOf and HostPartsOf split drive paths at "\" only between Shift-JIS characters.
 */
#include "platform/DriveTable.h"

#include <algorithm>
#include <cctype>

#include "platform/HostPaths.h"
#include "platform/NameCodec.h"

namespace kirafu {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string SettingWarning(std::string_view item, std::string_view why) {
    return Sjis("KIRAFU_DRIVES の「") + HostNameToText(item) + Sjis("」を無視しました：") +
           std::string(why);
}

}  // namespace

DriveTable DriveTable::FromDrives(std::vector<Drive> drives) {
    std::stable_sort(drives.begin(), drives.end(),
                     [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    DriveTable table;
    table.drives_ = std::move(drives);
    return table;
}

DriveTable DriveTable::FromSetting(std::string_view setting, std::vector<std::string>* warnings,
                                   const std::function<bool(const std::string&)>& isFolder) {
    std::vector<Drive> drives;
    auto warn = [&](std::string_view item, std::string_view why) {
        if (warnings) warnings->push_back(SettingWarning(item, why));
    };
    // The folder of the last good item, joined with the bad items after it by ";": what the
    // user may have meant as one folder name.
    std::string joined;
    size_t start = 0;
    // The "<=" makes the text after the last ";" an item too, even when it is empty: "C=/;" gives
    // the items "C=/" and "", and start then passes the end.
    while (start <= setting.size()) {
        size_t end = setting.find(';', start);
        if (end == std::string_view::npos) end = setting.size();
        std::string_view item = setting.substr(start, end - start);
        start = end + 1;
        if (item.empty()) continue;
        // Shaped means a letter, "=" and at least one more byte. The folder is taken only when
        // HostRootLength finds it absolute.
        bool shaped = item.size() >= 3 && IsAsciiLetter(item[0]) && item[1] == '=';
        if (shaped && HostRootLength(item.substr(2)) > 0) {
            char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
            bool repeated = std::any_of(drives.begin(), drives.end(),
                                        [&](const Drive& d) { return d.letter == letter; });
            if (repeated) {
                warn(item, Sjis("ドライブ ") + letter + Sjis(": はすでに指定されています。"));
                // Later bad items are not joined onto a repeated item's folder, since that item
                // was dropped.
                joined.clear();
                continue;
            }
            drives.push_back({letter, NormalizeRoot(std::string(item.substr(2)))});
            joined = std::string(item.substr(2));
            continue;
        }
        // With "D=/my;dir", the items are "D=/my" and "dir", and joined becomes "/my;dir". If
        // isFolder finds that folder, the warning blames the ";" rather than the shape. joined is
        // not cleared here, so more bad items keep lengthening it.
        if (!joined.empty()) {
            joined += ';';
            joined += item;
            if (isFolder && isFolder(joined)) {
                warn(item, Sjis("フォルダー名には「;」を使えないため、フォルダー ") +
                               HostNameToText(joined) + Sjis(" はドライブにできません。"));
                continue;
            }
        }
        warn(item, shaped ? Sjis("フォルダーが絶対パスではありません。")
                          : Sjis("「文字=フォルダー」の形ではありません。"));
    }
    return FromDrives(std::move(drives));
}

std::optional<std::string> DriveTable::RootOf(char letter) const {
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (const auto& d : drives_)
        if (d.letter == up) return d.root;
    return std::nullopt;
}

std::string NormalizeRoot(std::string root) {
    // Strips trailing separators but never into the host root, and never below one byte:
    // "/media/usb//" becomes "/media/usb", and "/" stays "/".
    const size_t keep = std::max<size_t>(HostRootLength(root), 1);
    while (root.size() > keep && IsHostSeparator(root.back())) root.pop_back();
    return root;
}

std::string_view FileNameOf(std::string_view drivePath) {
    size_t nameStart = 0;
    for (size_t i = 0; i < drivePath.size();) {
        auto c = static_cast<unsigned char>(drivePath[i]);
        if (c == '\\') nameStart = i + 1;
        // A lead byte takes its trail byte along, so a trail byte equal to "\" never starts a
        // name. "C:\a\b" gives "b", and a path with no "\" is returned whole.
        i += (IsLeadByte(c) && i + 1 < drivePath.size()) ? 2 : 1;
    }
    return drivePath.substr(nameStart);
}

std::optional<std::vector<std::string>> DriveTable::HostPartsOf(std::string_view drivePath) const {
    // Checking the letter here lets ToHostPath dereference RootOf without looking again.
    if (drivePath.size() < 2 || drivePath[1] != ':' || !RootOf(drivePath[0])) return std::nullopt;
    std::vector<std::string> parts;
    // Split the rest at "\" between characters.
    std::string_view rest = drivePath.substr(2);
    size_t i = 0, partStart = 0;
    bool escapes = false;
    auto addPart = [&](std::string_view part) {
        // Empty and "." parts are dropped, so "C:\a\\.\b" gives {"a", "b"}.
        if (part.empty() || part == ".") return;
        if (part == "..") escapes = true;
        parts.push_back(TextToHostName(part));
    };
    while (i < rest.size()) {
        auto c = static_cast<unsigned char>(rest[i]);
        if (c == '\\') {
            addPart(rest.substr(partStart, i - partStart));
            partStart = ++i;
        } else {
            i += (IsLeadByte(c) && i + 1 < rest.size()) ? 2 : 1;
        }
    }
    addPart(rest.substr(partStart));
    // Any ".." refuses the whole path, even "a\..\b", which would stay inside the drive.
    if (escapes) return std::nullopt;  // ".." could leave the drive
    return parts;
}

std::optional<std::string> DriveTable::ToHostPath(std::string_view drivePath) const {
    auto parts = HostPartsOf(drivePath);
    if (!parts) return std::nullopt;
    std::string host = *RootOf(drivePath[0]);
    for (const std::string& part : *parts) {
        // Adds a separator only when the host text does not already end in one: the root "/" with
        // the part "a" gives "/a".
        if (!IsHostSeparator(host.back())) host += HostSeparator();
        host += part;
    }
    return host;
}

std::optional<std::string> DriveTable::ToDrivePath(std::string_view hostPath) const {
    const Drive* best = nullptr;
    for (const auto& d : drives_) {
        // The root itself, or a path below it: the root ends in a separator ("/", "C:") or
        // one follows it.
        const bool inside = hostPath.size() >= d.root.size() &&
                            SameHostPath(hostPath.substr(0, d.root.size()), d.root) &&
                            (hostPath.size() == d.root.size() || IsHostSeparator(d.root.back()) ||
                             IsHostSeparator(hostPath[d.root.size()]));
        // The longest root wins: with C at "/" and D at "/media/usb", "/media/usb/x" gives D.
        // "/media/usbkey" falls to C, because the byte after D's root is not a separator.
        if (inside && (!best || d.root.size() > best->root.size())) best = &d;
    }
    if (!best) return std::nullopt;
    std::string out{best->letter, ':'};
    std::string_view rest = hostPath.substr(best->root.size());
    size_t i = 0;
    // Runs of separators collapse and a trailing one adds nothing: "/media/usb//x/" gives "D:\x",
    // and the root itself gives "D:".
    while (i < rest.size()) {
        while (i < rest.size() && IsHostSeparator(rest[i])) ++i;
        size_t j = i;
        while (j < rest.size() && !IsHostSeparator(rest[j])) ++j;
        if (j > i) {
            out += '\\';
            AppendHostNameAsText(out, rest.substr(i, j - i));
        }
        i = j;
    }
    return out;
}

}  // namespace kirafu
