#pragma once
// Adds through the dialog or a drop probe their files on worker threads; a
// test runs the event loop until the rows are in.

#include "app/frmMain.h"
#include "playlist/FileProbe.h"

#include <QTest>

inline bool WaitForAdds(const frmMain& form, int timeoutMs = 60000)
{
    return QTest::qWaitFor([&] { return !form.AddingFiles(); }, timeoutMs);
}

// A loaded machine can take longer than the program's time limit to probe
// even a small file; a test that is not about that limit gives the usual
// probes a minute each, so that none of its files is left out as slow.
inline void AllowSlowProbes(frmMain& form)
{
    form.SetFileProbe(FileProbe(), 60000);
}
