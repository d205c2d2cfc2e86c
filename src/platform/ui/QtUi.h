#pragma once
// The real UI backend: Qt's message box and file dialogs, the desktop's link
// handler and the built-in help window.

#include "platform/ui/UiBackend.h"

#include <QPointer>

class HelpViewer;

class QtUi : public UiBackend {
public:
    ~QtUi() override;
    MsgResult messageBox(const MessageBoxRequest& request, QWidget* owner) override;
    FileDialogAnswer fileDialog(const FileDialogRequest& request, QWidget* owner) override;
    std::optional<QString> browseFolder(const QString& title, QWidget* owner) override;
    bool openUrl(const QUrl& url) override;
    void showHelp(const QString& topic, QWidget* owner) override;

private:
    QPointer<HelpViewer> help_;
};
