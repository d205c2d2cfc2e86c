#pragma once
// The windows that the main window opens modally from its tool bar, label
// menu bar, hot keys and Help menu. Each returns when its window has closed.
// A window whose own code has not been written yet shows as an empty modal
// window of its name; xDialog7 is the real Live Update dialog.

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

void ShowToolWindow(ToolWindow window, QWidget* owner);
