#pragma once
// A busy user's machine for the benchmarks of a user's road: a fixed CPU load
// of twice as many spinning shell loops as the machine has cores, which the
// benchmark starts and ends itself, so that its figure beside the load can be
// read next to the quiet one of the same run. The spinners are the
// benchmark's children, in its scheduling group and at its priority, as are
// the programs it measures: the load weighs on them whatever else runs.

#include <QString>

#include <sys/types.h>

#include <vector>

class CpuLoad {
public:
    // Starts the spinners; they run until this goes.
    CpuLoad();
    ~CpuLoad();
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

    // What runs, e.g. "16 x /bin/sh -c 'while :; do :; done'".
    QString command() const;
    // Prints the load's command, the cores its spinners kept busy since they
    // started and the machine's load average now.
    void report() const;

private:
    std::vector<pid_t> spinners_;
    double startedAt_ = 0;
};

// Prints a figure measured beside the load next to the same figure measured
// quietly in this run (quiet below 0: not measured in this run), and the
// ratio of the two, then the figure's target.
void ReportBesideLoad(const QString& figure, double loaded, double quiet, const QString& unit, const QString& target,
                      bool met);
