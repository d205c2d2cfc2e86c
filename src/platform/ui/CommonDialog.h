#pragma once
// The common file dialog control: set its properties, call ShowOpen or
// ShowSave, then read FileName (and FilterIndex) back. One control may serve
// several callers; each sets every property it relies on before each use.
//
// FileName after a choice:
//   one file            the full path, "/music/a.mp3"
//   several files       the folder, a NUL, then the names separated by NULs,
//                       "/music\0b.mp3\0a.mp3" (only with AllowMultiSelect)
// Unless Flags hold FileDialogFlags::NoChangeDir, the process's current folder
// moves to the folder chosen. Cancelling leaves every property as it was.

#include "platform/ui/UiBackend.h"

#include <QString>

#include <exception>

class QWidget;

// Thrown by ShowOpen/ShowSave on cancel when CancelError is set.
struct CommonDialogCancelled : std::exception {
    const char* what() const noexcept override { return "common dialog cancelled"; }
};

class CommonDialog {
public:
    QString DialogTitle;
    QString FileName;     // in: the proposed name; out: the choice, composed as above
    QString InitDir;
    QString Filter;       // "Description|*.a;*.b|Description|*.c"
    int Flags = 0;        // FileDialogFlags
    int FilterIndex = 1;  // 1-based; out: the filter chosen
    // ShowSave: the extension (without ".") a name typed without one is given,
    // unless the filter chosen names its own (see WithDefaultExtension).
    // Empty: the name stays as typed.
    QString DefaultExt;
    // Room for FileName in characters; a longer choice fails as a cancel does.
    // The default is Linux's longest path.
    int MaxFileSize = 4096;
    bool CancelError = false;
    QWidget* Owner = nullptr;

    // True when a name was chosen.
    bool ShowOpen();
    bool ShowSave();

private:
    bool show(bool save);
};
