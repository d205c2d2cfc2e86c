#pragma once
// The windows that the main window opens modally from its tool bar, label
// menu bar, hot keys and Help menu. Each returns when its window has closed.
//
// Every tool window is handed the same three things, in its constructor:
//     Window(const PlaylistRows& rows, uint8_t handOver, QWidget* owner)
// the main window's playlist rows (read-only, as they stand while it is
// open), the hand-over code of HandOver.h that says which rows it takes, and
// its owner. A window whose own code has not been written yet shows as an
// empty modal window of its name; xDialog7 is the real Live Update dialog.

#include <cstdint>

class PlaylistRows;
class QWidget;

enum class ToolWindow {
    ConverterfrmDialog,
    RipfrmMain,
    CDWriterMain,
    frmMp3site,
    xFrmHomePage,
    xFormOrderForm,
    xDialogProd,
    xDialog7,
};

// The window's name, as its object name and caption show it.
const char* ToolWindowName(ToolWindow window);

// The hand-over code a window takes: BurnFrom for the burner, ConvertFrom for
// the converter, 0 for every other.
uint8_t HandOverCode(ToolWindow window);

void ShowToolWindow(ToolWindow window, const PlaylistRows& rows, QWidget* owner);
