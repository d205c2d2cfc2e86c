#pragma once
// For the tests that attack the sweep (LeftoverSweep.h): a hook called after
// each folder is listed and before anything listed is acted on, with that
// folder's path, so that a test can swap an entry at that very moment.

#include <QString>

using SweepListedHook = void (*)(const QString& folder);
// Null (the default) for none.
void SetSweepListedHook(SweepListedHook hook);
