// A fresh set of process-wide working tables for the life of the object: every test that needs
// the tables makes them this way.
#pragma once

#include <vector>

#include "tables/WorkingTables.h"

namespace kirafu::test {

// Slots from .. from + count - 1 of a table (never-written slots read as the empty text).
template <class Table>
std::vector<Text> Slots(const Table& table, size_t from, size_t count) {
    std::vector<Text> copy;
    for (size_t i = from; i < from + count; ++i) copy.emplace_back(table[i]);
    return copy;
}

// A list's slots as a table of strings, for a plain rendering of work on it.
inline TextTable Copy(const LineTable& list) {
    TextTable copy(list.capacity());
    for (size_t i = 0; i < list.grown(); ++i) copy[i] = Text(list[i]);
    return copy;
}

// Writes texts into the list from slot `from` on.
inline void Fill(LineTable& list, const std::vector<Text>& texts, size_t from = 0) {
    for (size_t i = 0; i < texts.size(); ++i) list.Set(from + i, texts[i]);
}

class ScopedTables {
  public:
    explicit ScopedTables(const Capacities& capacities = Capacities::Standard()) {
        CreateWorkingTables(capacities);
    }
    ~ScopedTables() { ReleaseWorkingTables(); }
    ScopedTables(const ScopedTables&) = delete;
    ScopedTables& operator=(const ScopedTables&) = delete;

    WorkingTables& operator*() const { return TheTables(); }
    WorkingTables* operator->() const { return &TheTables(); }
};

}  // namespace kirafu::test
