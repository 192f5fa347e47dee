// The comparison and the result tree on arbitrary lists: the input is split into lines at
// "\n", and at a line "==" into the survey and the baseline. Whatever the lines, the entries
// marked "+" are exactly the multiset difference survey - baseline and those marked "-" exactly
// baseline - survey; ordering and pairing then sort them and turn the marks of neighbours of
// one file into "*" and "!" and change nothing else; nothing reads or writes outside a table.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "compare/ClassifyChanges.h"
#include "compare/OrderAndPairChanges.h"
#include "platform/Error.h"
#include "present/ResultTree.h"
#include "support/ScopedTables.h"

namespace {

kirafu::Capacities SmallTables() {
    return {400, 300, 200, 50, 10};
}

// The lines of `from` left over once each line of `take` has taken away one equal line, sorted.
std::vector<std::string> Difference(std::vector<std::string> from, std::vector<std::string> take) {
    std::sort(from.begin(), from.end());
    std::sort(take.begin(), take.end());
    std::vector<std::string> rest;
    std::set_difference(from.begin(), from.end(), take.begin(), take.end(),
                        std::back_inserter(rest));
    return rest;
}

// The texts of the entries with the given mark, the mark left off, sorted.
std::vector<std::string> Marked(const std::vector<std::string>& entries, char mark) {
    std::vector<std::string> texts;
    for (const std::string& e : entries)
        if (e.back() == mark) texts.push_back(e.substr(0, e.size() - 1));
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Two neighbours in the sorted result belong to one file when the later has every byte of the
// earlier up to the first blank after the earlier's first full stop, the stop's own position
// excepted (an earlier entry without such a blank belongs with nothing).
bool OneFile(const std::string& earlier, const std::string& later) {
    const size_t stop = earlier.find('.');
    if (stop == std::string::npos) return false;
    const size_t blank = earlier.find(' ', stop + 1);
    if (blank == std::string::npos || later.size() < blank) return false;
    for (size_t i = 0; i < blank; ++i)
        if (i != stop && earlier[i] != later[i]) return false;
    return true;
}

// The result ordering and pairing must give for the classified entries: sorted by their bytes,
// then, neighbour after neighbour, a pair of one file marked "*" (the new version: the earlier
// when it was added, else the later) and "!" (the other one).
std::vector<std::string> Paired(std::vector<std::string> entries) {
    std::stable_sort(entries.begin(), entries.end());
    for (size_t k = 0; k + 1 < entries.size(); ++k) {
        if (!OneFile(entries[k], entries[k + 1])) continue;
        const bool earlierIsNew = entries[k].back() == '+';
        entries[k].back() = earlierIsNew ? '*' : '!';
        entries[k + 1].back() = earlierIsNew ? '!' : '*';
    }
    return entries;
}

std::vector<std::string> Results() {
    const kirafu::WorkingTables& t = kirafu::TheTables();
    std::vector<std::string> entries;
    for (int32_t i = 0; i < t.ResultCount; ++i)
        entries.push_back(t.ResultList[static_cast<size_t>(i)]);
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kirafu;
    std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lists[2];
    int which = 0;
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        std::string line = input.substr(start, end - start);
        start = end + 1;
        if (line == "==") {
            which = 1;
            continue;
        }
        // Lines as the survey and the baseline reader make them: never "*" or "-", never with
        // a line end; the tests of the reader cover what files hold.
        if (line.empty() || line == "*" || line == "-") continue;
        if (lists[which].size() < 399) lists[which].push_back(line);
    }
    test::ScopedTables tables(SmallTables());
    WorkingTables& t = TheTables();
    for (size_t i = 0; i < lists[0].size(); ++i) t.CurrentList.Set(i, lists[0][i]);
    t.CurrentList.Set(lists[0].size(), kEndMarker);
    for (size_t i = 0; i < lists[1].size(); ++i) t.PreviousList.Set(i, lists[1][i]);
    t.PreviousList.Set(lists[1].size(), kEndMarker);
    t.ListCount = static_cast<int32_t>(lists[0].size());

    const std::vector<std::string> added = Difference(lists[0], lists[1]);
    const std::vector<std::string> deleted = Difference(lists[1], lists[0]);
    const size_t expected = added.size() + deleted.size();

    NoProgressBar bar;
    bool refused = false;
    try {
        ClassifyChanges(bar);
        const std::vector<std::string> classified = Results();
        if (classified.size() != expected) std::abort();
        for (const std::string& e : classified)
            if (e.empty() || (e.back() != '+' && e.back() != '-')) std::abort();
        if (Marked(classified, '+') != added || Marked(classified, '-') != deleted) std::abort();
        OrderAndPairChanges();
        if (Results() != Paired(classified)) std::abort();
        BuildResultTree();
        if (t.ListCount >= t.capacities.displaySlots) std::abort();
    } catch (const Failure&) {
        refused = true;  // a result larger than the tables is refused; that is an answer too
    }
    if (refused && expected <= static_cast<size_t>(SmallTables().resultSlots) && t.ListCount != 0)
        std::abort();
    return 0;
}
