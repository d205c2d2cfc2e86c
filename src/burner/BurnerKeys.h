#pragma once
// The burner window's hot keys: Alt+F, Alt+R, Alt+C and Alt+W pop up the
// File, Recorder, CD and Write menus; Delete going up removes the selected
// tracks. Alt is read from the key event itself, so that a letter pressed
// after Alt went up in another window never acts.

#include <Qt>

class QKeyEvent;

// The menu (0 File, 1 Recorder, 2 CD, 3 Write) a key going down pops up; -1 none.
int BurnerMenuForKeyDown(int key, Qt::KeyboardModifiers modifiers);

// Whether a key going up removes the selected tracks: Delete, once per
// release (the releases of a held key's auto-repeat do not count).
bool IsBurnerDeleteKeyUp(const QKeyEvent& event);
