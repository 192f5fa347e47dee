/*
 * Reads mountinfo text into mount entries and decides which of them count as drives. Each line is
 * split on blanks. The fields before the lone "-" give the device numbers, the root and the mount
 * point; the two after it give the type and source, each unescaped. Lines out of form, or with a
 * mount point not starting with '/', are dropped.
 */
#include "platform/posix/MountTable.h"

#include <charconv>

namespace kirafu {
namespace {

bool IsOctal(char c) {
    return c >= '0' && c <= '7';
}

// Undoes mountinfo's octal escapes ("\040" for a blank); other bytes stay as they are.
std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // An escape is a backslash with three octal digits, the first at most 3, so the value fits
        // a byte: \040 gives 32.
        if (s[i] == '\\' && i + 3 < s.size() && IsOctal(s[i + 1]) && IsOctal(s[i + 2]) &&
            IsOctal(s[i + 3]) && s[i + 1] <= '3') {
            out +=
                static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t j = line.find(' ', i);
        if (j == std::string_view::npos) j = line.size();
        if (j > i) fields.push_back(line.substr(i, j - i));
        i = j;
    }
    return fields;
}

bool ParseNumber(std::string_view s, unsigned& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // All of s must be digits: "8x" fails, and so does an empty s.
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// "major:minor root mountpoint options [optional...] - type source superoptions"
bool ParseLine(std::string_view line, MountEntry& e) {
    std::vector<std::string_view> f = Fields(line);
    // Optional fields begin at index 6. In "22 1 8:1 / /home rw - ext4 /dev/sda1 rw", "-" is at 6,
    // giving type ext4 and source /dev/sda1.
    size_t dash = 6;
    while (dash < f.size() && f[dash] != "-") ++dash;
    if (dash + 2 >= f.size()) return false;  // no "-", or no type and source after it
    size_t colon = f[2].find(':');
    if (colon == std::string_view::npos || !ParseNumber(f[2].substr(0, colon), e.major) ||
        !ParseNumber(f[2].substr(colon + 1), e.minor))
        return false;
    e.root = Unescape(f[3]);
    e.mountPoint = NormalizeRoot(Unescape(f[4]));
    e.type = Unescape(f[dash + 1]);
    e.source = Unescape(f[dash + 2]);
    return !e.mountPoint.empty() && e.mountPoint[0] == '/';
}

}  // namespace

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
    std::vector<MountEntry> entries;
    size_t start = 0;
    while (start < text.size()) {
        // A last line without a line feed is still parsed.
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        MountEntry e;
        if (ParseLine(text.substr(start, end - start), e)) entries.push_back(std::move(e));
        start = end + 1;
    }
    return entries;
}

bool CountsAsDrive(const MountEntry& e) {
    static constexpr std::string_view kPseudo[] = {
        "proc",    "sysfs",      "tmpfs",  "devtmpfs", "devpts",      "cgroup",   "cgroup2",
        "overlay", "securityfs", "pstore", "debugfs",  "tracefs",     "configfs", "fusectl",
        "mqueue",  "hugetlbfs",  "bpf",    "autofs",   "binfmt_misc", "efivarfs", "ramfs",
        "nsfs",    "rpc_pipefs", "nfsd",   "squashfs", "fuse.lxcfs",  "devfs",    "selinuxfs"};
    // Listed types are never drives, whatever their source; after them, only a source under /dev/
    // counts, so "host:/export" does not.
    for (auto p : kPseudo)
        if (e.type == p) return false;
    // Device-backed means the source is a device node.
    return e.source.compare(0, 5, "/dev/") == 0;
}

}  // namespace kirafu
