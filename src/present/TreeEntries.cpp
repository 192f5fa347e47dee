#include "present/TreeEntries.h"

#include "present/TreeFormat.h"

namespace kirafu {
namespace {

// A column with its vertical line or without; a branch, or the last child's.
constexpr std::string_view kColumns[] = {kColumn, kCutColumn};
constexpr std::string_view kBranches[] = {kBranch, kLastBranch};

bool StartsWithOneOf(std::string_view text, size_t at, const std::string_view (&options)[2]) {
    for (std::string_view o : options)
        if (text.substr(at, o.size()) == o) return true;
    return false;
}

}  // namespace

std::vector<std::string> TreeEntries(const std::vector<std::string_view>& displayLines) {
    std::vector<std::string> entries;
    std::string drive;
    std::vector<std::string_view> folders;
    for (std::string_view line : displayLines) {
        const bool inTree =
            StartsWithOneOf(line, 0, kColumns) || StartsWithOneOf(line, 0, kBranches);
        if (!inTree && line.ends_with(kDriveLabel)) {
            drive = line.substr(0, line.size() - kDriveLabel.size());
            folders.clear();
            continue;
        }
        size_t at = 0;
        size_t depth = 1;
        while (StartsWithOneOf(line, at, kColumns)) {
            at += kColumns[0].size();
            ++depth;
        }
        if (!StartsWithOneOf(line, at, kBranches)) continue;
        std::string_view rest = line.substr(at + kBranches[0].size());
        if (depth > folders.size() + 1) continue;  // a line that fits no tree above it
        folders.resize(depth - 1);
        // The tree's first heading says "<Drive>" even below the drive level (an entry with
        // an empty drive part).
        bool heading = false;
        for (std::string_view label : {kFolderLabel, kDriveLabel}) {
            if (heading || !rest.ends_with(label)) continue;
            folders.push_back(rest.substr(0, rest.size() - label.size()));
            heading = true;
        }
        if (heading) continue;
        std::string entry = drive;
        for (std::string_view folder : folders) (entry += '\\') += folder;
        (entry += '\\') += rest;
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace kirafu
