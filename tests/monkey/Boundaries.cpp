/*
 * Collects the names of rule boundaries met during a monkey run and tallies in how many seeds each
 * one came up. Names gather in a set for the current seed, and ending the seed folds that set into
 * running totals, which the report then reads. Both containers last for the whole process, so each
 * seed has to be started and ended in turn, with printing after the last one ends.
 */
#include "tests/monkey/Boundaries.h"

#include "tests/support/ExpectedTexts.h"

#include <QStringList>

#include <cstdio>

namespace {

// Every boundary the monkey is meant to reach, in the order printed; a
// boundary never reached still gets its line, with 0.
QStringList Listed() {
    QStringList all;
    // These texts are the lookup keys as well as the printed labels: a name reached with any other
    // spelling leaves its row here at 0 and turns up at the end as not listed.
    for (const char* limit :
         {"nag reply 9", "nag reply 10", "OK without a name after the 10th", "panel reply 12",
          "panel reply 13", "panel reply 14", "panel click after the 14th", "move reply 6",
          "move reply 7", "tick on a moved window after the 7th", "tick after a move along x alone",
          "tick after a move along y alone", "tick at home after a move", "refused at 21",
          "offer at 22"})
        all.append(QString::fromLatin1(limit));
    all.append(QStringLiteral("age -1 (no remark)"));
    for (const Expected::AgeRange& range : Expected::AgeRemarks) {
        // A range from 22 to 30 would give "age 22 (remark's first year)" and "age 30 (remark's
        // last year)"; the differing suffixes keep two rows apart even when a range is a single
        // year.
        all.append(QStringLiteral("age %1 (remark's first year)").arg(range.Low));
        all.append(QStringLiteral("age %1 (remark's last year)").arg(range.High));
    }
    all.append(QStringLiteral("age 151 (no remark)"));
    for (const char* step : {"diagnosis: first age 16",
                             "diagnosis: first age 21",
                             "diagnosis: first age 22",
                             "diagnosis: first age 30 kept",
                             "diagnosis: first age 31 kept",
                             "diagnosis: first age 95 kept",
                             "diagnosis: first age 96 kept",
                             "diagnosis: first age over 21, changed",
                             "diagnosis: cancel",
                             "diagnosis: missed OK",
                             "diagnosis: cancel and missed OK",
                             "diagnosis: 12 panel clicks",
                             "diagnosis: 13 panel clicks",
                             "diagnosis: 14 panel clicks",
                             "diagnosis: 6 moves",
                             "diagnosis: 7 moves",
                             "diagnosis: no clicks, no moves",
                             "diagnosis: collection 1",
                             "diagnosis: collection 2",
                             "diagnosis: collection 3",
                             "diagnosis: size 1",
                             "diagnosis: size 2",
                             "diagnosis: size 3",
                             "diagnosis: listed name",
                             "diagnosis: unlisted name"})
        all.append(QString::fromLatin1(step));
    return all;
}

} // namespace

std::set<QString>& Boundaries::ThisSeed() {
    static std::set<QString> reached;
    return reached;
}

std::map<QString, long long>& Boundaries::Seeds() {
    static std::map<QString, long long> seeds;
    return seeds;
}

void Boundaries::Reach(const QString& boundary) {
    // A set ignores repeats, so a boundary met fifty times in one seed still adds 1 to its total.
    ThisSeed().insert(boundary);
}

void Boundaries::StartSeed() {
    ThisSeed().clear();
}

void Boundaries::EndSeed() {
    for (const QString& boundary : ThisSeed())
        ++Seeds()[boundary];
    // Emptied once counted, so that ending again without a new start adds nothing.
    ThisSeed().clear();
}

void Boundaries::Print(long long seeds) {
    std::printf("boundaries reached (seeds of %lld):\n", seeds);
    const QStringList listed = Listed();
    // Indexing the map creates a 0 entry for a boundary no seed reached; the loop below skips
    // those entries because they are listed.
    for (const QString& boundary : listed)
        std::printf("  %5lld  %s\n", Seeds()[boundary], qPrintable(boundary));
    for (const auto& [boundary, count] : Seeds())
        if (!listed.contains(boundary))
            std::printf("  %5lld  %s (not listed)\n", count, qPrintable(boundary));
}
