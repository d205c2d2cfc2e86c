#pragma once
// Opens the tag editor modally over the main window on the current row.

class frmMain;

// Does nothing on an empty playlist; a CurPlayItem of 0 becomes 1 first.
void OpenTagEditor(frmMain& main);
