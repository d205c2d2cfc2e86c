#pragma once
// What the benchmarks share: a real X display for the windows (a private
// Xvfb when the session has none), the process's own CPU counters, and a
// line that prints a measured figure beside its target.

#include <QString>

#include <vector>

class QProcess;

// Makes sure DISPLAY names a running X server: the session's, or a private
// Xvfb started here and ended when the process exits. False when neither is
// at hand (the benchmarks then fall back to Qt's offscreen platform).
bool EnsureXDisplay();

// Makes path the program folder of this process, and its runtime folder too,
// where the single-instance lock lies, so that a benchmark's main window never
// meets the lock of a program the user runs.
void UseProgramFolder(const QString& path);

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM"); 0 when
// unreadable.
double ProcessStatusMegabytes(const char* field);

// CPU seconds this process has used so far, user and system, all threads.
double ProcessCpuSeconds();

// CPU seconds the calling thread has used so far: called on the GUI thread, the
// share of a window's own work beside its component's worker threads.
double ThreadCpuSeconds();

// Prints "figure: value unit (target: ...)" on its own line, after the
// benchmark's table row, so that every figure stands beside its target.
void ReportFigure(const QString& figure, double value, const QString& unit, const QString& target, bool met);

// The median of values, 0 when there are none; of an even count, the mean of
// the two middle values.
double Median(std::vector<double> values);

// Ends a started program as a session's end would (SIGTERM, so that it can
// save its state), killing it when it has not gone within five seconds.
void EndProgram(QProcess& program);
