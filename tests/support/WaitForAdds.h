#pragma once
// Adds through the dialog or a drop probe their files on worker threads; a
// test runs the event loop until the rows are in.

#include "app/frmMain.h"

#include <QTest>

inline bool WaitForAdds(const frmMain& form, int timeoutMs = 60000)
{
    return QTest::qWaitFor([&] { return !form.AddingFiles(); }, timeoutMs);
}
