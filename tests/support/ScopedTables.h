// A fresh set of process-wide working tables for the life of the object: every test that needs
// the tables makes them this way.
#pragma once

#include "tables/WorkingTables.h"

namespace kirafu::test {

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
