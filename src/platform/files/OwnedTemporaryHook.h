#pragma once
// For the tests that attack a save (OwnedTemporaries.h): a hook called right
// after each copy beside a file is made and locked, before anything is
// written into it, with the copy's path, so that a test can swap the copy's
// name at that very moment, as another user watching the folder would.

#include <QString>

using CopyMadeHook = void (*)(const QString& copyPath);
// Null (the default) for none.
void SetCopyMadeHook(CopyMadeHook hook);
