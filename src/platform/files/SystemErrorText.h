#pragma once
// The one wording of why the system refused a file operation: its own text
// for the error number, as strerror gives it ("File too large"), with no
// library's prefix. The writers' failure rows and messages name their cause
// through it, whichever library hit the error.

#include <QString>

QString SystemErrorText(int errorNumber);
