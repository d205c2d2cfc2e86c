#pragma once
// The main window's life in the program: its start-up, then the
// application's loop until it closes. A termination signal
// (TerminationSignals.h) that came while the start-up ran, in one of its
// questions or between them, ends the program there as a close does: the
// loop is not entered.

class QCoreApplication;

// The program's exit status.
int RunMainWindow(QCoreApplication& app);
