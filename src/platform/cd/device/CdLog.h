#pragma once
// libcdio's default log handler ends the process on an error message. Ours
// goes in before any other libcdio call and keeps the last error of the
// calling thread instead, for the error texts of the CD components.

#include <QString>

// Installs our handler once; every CD component calls it before libcdio.
void InstallCdioLogHandler();
// The last error libcdio logged on this thread since the last call; empty
// when none.
QString TakeCdioError();
