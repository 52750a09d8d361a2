#pragma once

#include <QString>

#include <map>
#include <set>

// Which boundaries of the rules a monkey run reached, and in how many seeds:
// every limit of a reply sequence, each age remark's first and last year,
// each step of the diagnosis. Printed at the end of a run, so that a
// boundary that no seed reaches shows as a blind spot.
class Boundaries {
public:
    static void Reach(const QString& boundary);
    static void StartSeed();
    static void EndSeed();
    // One line per boundary: in how many of the seeds it was reached.
    static void Print(long long seeds);

private:
    static std::set<QString>& ThisSeed();
    static std::map<QString, long long>& Seeds();
};
