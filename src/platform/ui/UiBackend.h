#pragma once
// Everything the program asks of a person or of the desktop goes through one
// UiBackend: message boxes, file and folder dialogs, links, help. The real
// backend uses Qt dialogs and QDesktopServices; tests install a ScriptedUi
// that answers from a queue and records what was shown.

#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class QWidget;

struct MessageBoxRequest {
    QString text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    QString title;  // already defaulted to "Tunemill"
};

// Flag values of the common file dialog, as its callers pass them.
namespace FileDialogFlags {
constexpr int HideReadOnly = 0x4;
constexpr int OverwritePrompt = 0x2;
constexpr int NoChangeDir = 0x8;
constexpr int ShowHelp = 0x10;
constexpr int AllowMultiSelect = 0x200;
constexpr int PathMustExist = 0x800;
constexpr int FileMustExist = 0x1000;
constexpr int Explorer = 0x80000;
constexpr int NoDereferenceLinks = 0x100000;
}

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString initialFolder;
    QString filter;       // "Description|*.a;*.b|Description|*.c"
    int filterIndex = 1;  // 1-based
    int flags = 0;
    QString fileName;     // proposed name
};

struct FileDialogAnswer {
    bool accepted = false;
    QString folder;       // the folder chosen, without trailing "/" (but "/" for the root)
    QStringList names;    // bare names, in the order the dialog lists them
    int filterIndex = 1;  // the filter chosen, 1-based
};

class UiBackend {
public:
    virtual ~UiBackend() = default;
    virtual MsgResult messageBox(const MessageBoxRequest& request, QWidget* owner) = 0;
    virtual FileDialogAnswer fileDialog(const FileDialogRequest& request, QWidget* owner) = 0;
    // The folder chosen, or nothing when cancelled.
    virtual std::optional<QString> browseFolder(const QString& title, QWidget* owner) = 0;
    // Hands a link to the desktop (only http, https, ftp and mailto reach it).
    virtual bool openUrl(const QUrl& url) = 0;
    // Shows the built-in help at a topic ("overview.htm", "overview.htm#sites").
    virtual void showHelp(const QString& topic, QWidget* owner) = 0;
};

// The backend in force: the real one unless a ScriptedUi is alive.
UiBackend& CurrentUi();
// Installs a backend (nullptr restores the real one). Used by ScriptedUi.
void SetUiBackend(UiBackend* backend);

// The schemes a link may have to reach the desktop: http, https, ftp, mailto.
bool IsOpenableLink(const QUrl& url);
// Hands a link to CurrentUi().openUrl when its scheme is one of those; false
// (and nothing opened) otherwise.
bool OpenDesktopLink(const QUrl& url);
