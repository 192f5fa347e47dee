// The result tree on arbitrary ResultList contents (lone lead bytes at the end, more than 11
// parts, empty parts): nothing is read or written outside a table, and where the entries are
// such that a tree can show them unambiguously (one drive, printable names, sorted and unique),
// reading the tree back gives exactly the entries. Names may hold the tree's own characters
// ("│", "├", "└", "　", "─"): the tree must give them back as they are.
//
// The first byte chooses the mode: raw lines, or lines over a small alphabet of path pieces.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Error.h"
#include "present/ResultTree.h"
#include "present/TreeEntries.h"
#include "support/ScopedTables.h"

namespace {

// Path bytes, then the tree's own characters "│", "├", "└", "　" and "─" in Shift-JIS.
constexpr std::string_view kAlphabet[] = {"a",        "b",        ".",        "\\",      "\\",
                                          " ",        "\\",       "/",        "9",       "\x84\xA0",
                                          "\x84\xA5", "\x84\xA4", "\x81\x40", "\x84\x9F"};
constexpr size_t kFirstTreeCharacter = 9;

// The length of the tree character at i of e, 0 when there is none.
size_t TreeCharacterAt(const std::string& e, size_t i) {
    for (size_t k = kFirstTreeCharacter; k < std::size(kAlphabet); ++k)
        if (std::string_view(e).substr(i, kAlphabet[k].size()) == kAlphabet[k])
            return kAlphabet[k].size();
    return 0;
}

bool Unambiguous(const std::vector<std::string>& entries) {
    if (entries.empty()) return false;
    if (!std::is_sorted(entries.begin(), entries.end())) return false;
    if (std::adjacent_find(entries.begin(), entries.end()) != entries.end()) return false;
    const std::string drive = entries[0].substr(0, entries[0].find('\\'));
    for (const std::string& e : entries) {
        if (e.find('\\') == std::string::npos || e.substr(0, e.find('\\')) != drive) return false;
        // A date's "/" before the first "\\" ends the path there: the entry is all leaf, under a
        // drive part of its own making.
        if (drive.find('/') != std::string::npos) return false;
        if (e.find("<Folder>") != std::string::npos || e.find("<Drive>") != std::string::npos)
            return false;
        // An empty folder name matches the heading left empty below a new heading, and so is
        // never headed itself: the tree cannot show it.
        if (e.find("\\\\") != std::string::npos) return false;
        // Printable ASCII, and tree characters in the names (a drive part that starts with one
        // would read as a tree line).
        for (size_t i = 0; i < e.size();) {
            const size_t glyph = i > drive.size() ? TreeCharacterAt(e, i) : 0;
            if (glyph == 0 && (static_cast<unsigned char>(e[i]) < 0x20 ||
                               static_cast<unsigned char>(e[i]) > 0x7E))
                return false;
            i += glyph != 0 ? glyph : 1;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kirafu;
    if (size == 0) return 0;
    std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 1) {
        std::string pieces;
        for (char c : input)
            pieces += c == '\n' ? std::string_view("\n")
                                : kAlphabet[static_cast<unsigned char>(c) % std::size(kAlphabet)];
        input = std::move(pieces);
    }
    std::vector<std::string> entries = fuzz::Lines(input);
    if (entries.size() > 60) entries.resize(60);
    test::ScopedTables tables(Capacities{64, 64, 128, 50, 10});
    WorkingTables& t = TheTables();
    for (size_t i = 0; i < entries.size(); ++i) t.ResultList[i] = entries[i];
    t.ResultCount = static_cast<int32_t>(entries.size());
    for (size_t i = 0; i < t.DisplayLines.capacity(); ++i) t.DisplayLines[i] = "untouched";
    t.HeadedParts[0].clear();
    try {
        BuildResultTree();
    } catch (const Failure&) {
        if (t.ListCount != 0) std::abort();  // a tree too long is refused whole
        return 0;
    }
    if (t.ListCount < 0 || t.ListCount >= static_cast<int32_t>(t.DisplayLines.capacity()))
        std::abort();
    for (size_t i = static_cast<size_t>(t.ListCount); i < t.DisplayLines.capacity(); ++i)
        if (t.DisplayLines[i] != "untouched") std::abort();

    if (Unambiguous(entries)) {
        std::vector<std::string_view> lines;
        for (int32_t i = 0; i < t.ListCount; ++i)
            lines.push_back(t.DisplayLines[static_cast<size_t>(i)]);
        if (TreeEntries(lines) != entries) std::abort();
    }
    return 0;
}
