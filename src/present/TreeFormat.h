// The result tree as its display lines spell it, in Shift-JIS: the glyphs of its columns and
// branches and the labels of its headings. The tree is laid out with them (ResultTree), read back
// by them (TreeEntries), and its headings are coloured by their last byte (MarkColor).
//
//   drive heading   drive part + "<Drive>"
//   folder heading  columns, a branch, the folder's name, "<Folder>"
//   file line       columns, a branch, the leaf text (name ... date time change mark)
//
// A column is "│　　" where a branch below continues it, "　　　" where none does; a branch is
// "├─", or "└─" for the last child of its folder.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kirafu {

// The glyphs, each one two-byte character. The box-drawing ones share their lead byte.
inline constexpr std::string_view kVertical = "\x84\xA0";    // "│"
inline constexpr std::string_view kTee = "\x84\xA5";         // "├"
inline constexpr std::string_view kCorner = "\x84\xA4";      // "└"
inline constexpr std::string_view kHorizontal = "\x84\x9F";  // "─"
inline constexpr std::string_view kBlank = "\x81\x40";       // "　", the ideographic space

// Glyphs written one after another, as one text made at compile time.
template <const std::string_view&... Glyphs>
struct JoinedGlyphs {
    static constexpr auto bytes = [] {
        std::array<char, (Glyphs.size() + ...)> joined{};
        size_t at = 0;
        for (std::string_view glyph : {Glyphs...})
            for (char c : glyph) joined[at++] = c;
        return joined;
    }();
    static constexpr std::string_view text{bytes.data(), bytes.size()};
};

// One column of the tree, with a vertical line and without (where nothing below continues it).
inline constexpr std::string_view kColumn = JoinedGlyphs<kVertical, kBlank, kBlank>::text;
inline constexpr std::string_view kCutColumn = JoinedGlyphs<kBlank, kBlank, kBlank>::text;
// The branch before a name, and the branch of a folder's last child.
inline constexpr std::string_view kBranch = JoinedGlyphs<kTee, kHorizontal>::text;
inline constexpr std::string_view kLastBranch = JoinedGlyphs<kCorner, kHorizontal>::text;

// The labels that end the headings.
inline constexpr std::string_view kDriveLabel = "<Drive>";
inline constexpr std::string_view kFolderLabel = "<Folder>";
// The last byte of every heading, which colours it as a change mark colours a file line.
inline constexpr char kHeadingMark = kFolderLabel.back();
static_assert(kDriveLabel.back() == kHeadingMark);

}  // namespace kirafu
