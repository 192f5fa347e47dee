// What the benchmarks share: running a program and measuring it, medians, and clearing the
// result logs a Start leaves behind.
#pragma once

#include <string>
#include <vector>

namespace kirafu::bench {

struct Run {
    double seconds;
    long maxRssKb;
    int status;
};

// Runs argv with stdout and stderr to /dev/null, in the environment of the moment; its wall time
// and peak memory.
Run Spawn(const std::vector<std::string>& argv);
// Makes the small process Spawn runs programs from. Call it first thing in main: a program's peak
// memory counts the pages of the process it was forked from, so a child of the bench itself,
// grown with its drive and its tables, would seem to take what the bench takes.
void StartSpawner();
double Median(std::vector<double> values);
// The value below which the given fraction of the values lie (0.9: the 90th percentile).
double Percentile(std::vector<double> values, double fraction);
// Each Start leaves a result log on the drive; take it away so every run sees the same drive.
void RemoveLogs(const std::string& root);

}  // namespace kirafu::bench
