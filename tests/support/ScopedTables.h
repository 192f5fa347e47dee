// A fresh set of process-wide working tables for the life of the object: every test that needs
// the tables makes them this way.
#pragma once

#include <vector>

#include "tables/WorkingTables.h"

namespace kirafu::test {

// Slots from .. from + count - 1 of a table (never-written slots read as the empty text).
inline std::vector<Text> Slots(const TextTable& table, size_t from, size_t count) {
    std::vector<Text> copy;
    for (size_t i = from; i < from + count; ++i) copy.push_back(table[i]);
    return copy;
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
