#include "present/ResultTree.h"

#include <algorithm>
#include <string>

#include "platform/Error.h"
#include "platform/NameCodec.h"
#include "present/TreeFormat.h"
#include "tables/WorkingTables.h"

namespace kirafu {
namespace {

unsigned char Byte(std::string_view s, size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// The number of bytes of the character at i: a lead byte takes the byte after it.
size_t CharLength(std::string_view s, size_t i) {
    return IsLeadByte(Byte(s, i)) && i + 1 < s.size() ? 2 : 1;
}

// The tree leaves one DisplayLines slot free for the result log's closing line.
int32_t TreeLineLimit(const WorkingTables& t) {
    return std::max(0, t.capacities.displaySlots - 1);
}

// The slot for the next display line, cleared, with ListCount raised; nullptr (and the line
// only counted) once the tree has reached its limit.
std::string* NextLine(WorkingTables& t) {
    if (t.ListCount >= TreeLineLimit(t)) {
        ++t.UnwrittenTreeLines;
        return nullptr;
    }
    std::string& line = t.DisplayLines[static_cast<size_t>(t.ListCount++)];
    line.clear();
    return &line;
}

// Whether the glyph (one two-byte character) stands at offset i of text. Two byte tests: the
// repair runs over every line of a tree.
bool GlyphAt(std::string_view text, size_t i, std::string_view glyph) {
    return i + 1 < text.size() && text[i] == glyph[0] && text[i + 1] == glyph[1];
}

// Writes the glyph over the one at offset i.
void PutGlyph(std::string& line, size_t i, std::string_view glyph) {
    line[i] = glyph[0];
    line[i + 1] = glyph[1];
}

// The bytes of a line's tree prefix: its columns (each character "│" or "　", as the repair
// leaves them), then its first branch "├" or "└" and the "─" after it. The name that follows is
// never part of it, whatever characters it holds; a line without columns and branch (a drive
// heading) has an empty prefix, or just the "│" and "　" it starts with.
size_t TreePrefixLength(std::string_view line) {
    size_t i = 0;
    while (GlyphAt(line, i, kVertical) || GlyphAt(line, i, kBlank)) i += 2;
    if (GlyphAt(line, i, kTee) || GlyphAt(line, i, kCorner)) {
        i += 2;
        if (GlyphAt(line, i, kHorizontal)) i += 2;
    }
    return i;
}

// Whether the prefix holds "│", "├" or "└" at offset i.
bool HasBranchAt(std::string_view prefix, size_t i) {
    return GlyphAt(prefix, i, kVertical) || GlyphAt(prefix, i, kTee) || GlyphAt(prefix, i, kCorner);
}

// A line's tree prefix against the tree prefix of the (already repaired) line below it: a "│"
// goes where nothing below continues it, and the first tee becomes a corner where nothing below
// follows it. The last line is repaired against an empty one, so its vertical lines all go and
// its tee becomes a corner. Names, on either line, are neither changed nor looked at.
void RepairLine(std::string& line, std::string_view below) {
    const std::string_view belowPrefix = below.substr(0, TreePrefixLength(below));
    const size_t end = TreePrefixLength(line);
    for (size_t i = 0; i + 1 < end; i += 2) {
        if (HasBranchAt(belowPrefix, i)) continue;
        if (GlyphAt(line, i, kVertical)) PutGlyph(line, i, kBlank);
        if (GlyphAt(line, i, kTee)) PutGlyph(line, i, kCorner);
    }
}

}  // namespace

void SplitEntry(std::string_view entry) {
    WorkingTables& t = TheTables();
    // Separators fill the slots 0 .. kPathPartSlots-2; the last slot is the leaf's.
    constexpr int32_t kMaxSeparators = kPathPartSlots - 1;
    int32_t count = 0;
    size_t partStart = 0;
    size_t i = 0;
    while (i < entry.size()) {
        char c = entry[i];
        if (c == '\\' && count < kMaxSeparators) {
            t.PathParts[static_cast<size_t>(count)].assign(entry.substr(partStart, i - partStart));
            t.LinePieces[static_cast<size_t>(count)].assign(kColumn);
            ++count;
            partStart = ++i;
            continue;
        }
        // The first "/" of the date YYYY/MM/DD ends the path.
        if (c == '/' && i + 3 < entry.size() && entry[i + 3] == '/') break;
        i += CharLength(entry, i);
        // Single bytes other than the two above are passed over in one go.
        while (i < entry.size() && Byte(entry, i) < 0x80 && entry[i] != '\\' && entry[i] != '/')
            ++i;
    }
    if (count == 0) {  // no drive part at all: give it an empty one
        t.PathParts[0].clear();
        count = 1;
    }
    // The current part and everything from the stop on form the leaf text; since separators
    // are the only bytes left out of a part, that is the entry from the part's start.
    t.PathParts[static_cast<size_t>(count)].clear();
    t.LinePieces[static_cast<size_t>(count - 1)].assign(kBranch);
    t.LinePieces[static_cast<size_t>(count)].assign(entry.substr(partStart));
    t.PathPartCount = count + 1;
}

int32_t PartCount() {
    return TheTables().PathPartCount;
}

void AddFolderHeadings() {
    WorkingTables& t = TheTables();
    for (int32_t k = 0; k <= t.PathPartCount - 2; ++k) {
        auto slot = static_cast<size_t>(k);
        if (t.PathParts[slot] == t.HeadedParts[slot]) {
            t.PathParts[slot].assign(kColumn);
            continue;
        }
        t.HeadedParts[slot] = t.PathParts[slot];
        // A heading here makes every deeper level of this entry differ too.
        t.HeadedParts[slot + 1].clear();
        if (k >= 1) t.PathParts[slot - 1].assign(kBranch);
        std::string_view label = t.ListCount == 0 ? kDriveLabel : kFolderLabel;
        if (std::string* line = NextLine(t)) {
            size_t size = label.size();
            for (size_t j = 0; j <= slot; ++j) size += t.PathParts[j].size();
            line->reserve(size);
            for (size_t j = 0; j <= slot; ++j) *line += t.PathParts[j];
            *line += label;
        }
        t.PathParts[slot].assign(kColumn);
        if (k >= 1) t.PathParts[slot - 1].assign(kColumn);
    }
}

void RepairBranches() {
    WorkingTables& t = TheTables();
    if (t.ListCount < 2) return;  // line 0 is never changed
    auto last = static_cast<size_t>(t.ListCount - 1);
    RepairLine(t.DisplayLines[last], {});
    for (size_t m = last - 1; m >= 1; --m) RepairLine(t.DisplayLines[m], t.DisplayLines[m + 1]);
}

void BuildResultTree() {
    WorkingTables& t = TheTables();
    t.ListCount = 0;
    t.UnwrittenTreeLines = 0;
    for (int32_t p = 0; p < t.ResultCount; ++p) {
        SplitEntry(t.ResultList[static_cast<size_t>(p)]);
        AddFolderHeadings();
        if (std::string* line = NextLine(t)) {
            // Sized once: appended piece by piece, a line would be copied as it grows.
            size_t size = 0;
            for (int32_t j = 0; j < t.PathPartCount; ++j)
                size += t.LinePieces[static_cast<size_t>(j)].size();
            line->reserve(size);
            for (int32_t j = 0; j < t.PathPartCount; ++j)
                *line += t.LinePieces[static_cast<size_t>(j)];
        }
    }
    if (t.UnwrittenTreeLines > 0) {
        int64_t needed = t.ListCount + t.UnwrittenTreeLines;
        t.ListCount = 0;  // no half-built tree is left to show
        t.DisplayLineCount = 0;
        throw Failure(Sjis("変更の表示には ") + std::to_string(needed) +
                      Sjis(" 行が必要ですが、表示できるのは ") + std::to_string(TreeLineLimit(t)) +
                      Sjis(" 行までです。"));
    }
    RepairBranches();
    t.DisplayLineCount = t.ListCount;
}

}  // namespace kirafu
