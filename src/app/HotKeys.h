#pragma once
// The main window's hot keys: Alt+letter pops up a menu of the label menu bar
// or opens a window; Delete (on key up) deletes the selected playlist rows.
//
// The Alt state is read from the key event itself. A latch set by Alt's key
// down and cleared by the next key up goes stale when that key up goes to a
// menu or a window opened by the hot key, and a plain letter would then act.

#include <Qt>

class QKeyEvent;

enum class HotKeyAction {
    None,
    PopUpBurn,     // Alt+B
    PopUpConvert,  // Alt+C
    PopUpFile,     // Alt+F
    PopUpHelp,     // Alt+H
    PopUpOptions,  // Alt+O
    PopUpPlay,     // Alt+P
    OpenRipper,    // Alt+R: the Stop action, then the CD ripper
    OpenSites,     // Alt+S: the music web-site library, playback goes on
};

// The action of a key going down; Shift and Ctrl are not looked at.
HotKeyAction HotKeyForKeyDown(int key, Qt::KeyboardModifiers modifiers);
HotKeyAction HotKeyForKeyDown(const QKeyEvent& event);

// Whether a key going up deletes the selected playlist rows.
bool IsDeleteKeyUp(const QKeyEvent& event);
