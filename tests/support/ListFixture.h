// Test support for the comparison: lists in and out of the working tables, and entry lines.
#pragma once

#include <string>
#include <vector>

#include "support/ScopedTables.h"
#include "survey/EntryLine.h"
#include "tables/WorkingTables.h"

namespace kirafu::test {

using Lines = std::vector<Text>;

// Puts the baseline `previous` and the survey `current` into the tables (made by the test with
// ScopedTables), each closed by its end marker, with the baseline moment of the worked examples.
// The slots behind each end marker hold entries of the other list, so that a search reading there
// would find a false match.
inline void LoadLists(const Lines& previous, const Lines& current) {
    WorkingTables& t = TheTables();
    auto fill = [](LineTable& list, const Lines& lines, const Lines& bait) {
        size_t slot = 0;
        for (const Text& line : lines) list.Set(slot++, line);
        list.Set(slot++, kEndMarker);
        for (size_t b = 0; b < bait.size() && slot < list.capacity(); ++b)
            list.Set(slot++, bait[b]);
    };
    fill(t.PreviousList, previous, current);
    fill(t.CurrentList, current, previous);
    t.ListCount = static_cast<int32_t>(current.size());
    t.BaselineDate = "99/01/30";
    t.BaselineTime = "10:05:00";
    t.SurveyDate = "99/02/01";
    t.SurveyTime = "9:45:10";
}

// ResultList[0 .. ResultCount-1].
inline Lines Results() {
    const WorkingTables& t = TheTables();
    return Slots(t.ResultList, 0, static_cast<size_t>(t.ResultCount));
}

// The first n slots of a table.
template <class Table>
Lines Head(const Table& table, size_t n) {
    return Slots(table, 0, n);
}

// The entry line of file `name` of `kb` KB in folder `folder` (below C:), made by the survey's
// own line builder.
inline Text EntryLine(const std::string& folder, const std::string& name, int kb,
                      const LocalMoment& time = {1999, 1, 30, 10, 0, 0}) {
    return MakeEntryLine("C:", "\\" + folder, name,
                         MakeEntryTail(static_cast<int64_t>(kb - 1) * 1024, time));
}

}  // namespace kirafu::test
