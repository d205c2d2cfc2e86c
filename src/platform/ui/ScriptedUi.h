#pragma once
// A UI backend that answers from queues instead of a person, for tests.
// Constructing one installs it as CurrentUi(); destroying it restores the real one.
//
//   ScriptedUi ui;
//   ui.queueButton(MsgResult::No);
//   ui.queueFiles("/music", {"b.mp3", "a.mp3"}, 1);
//   ... run the code under test ...
//   EXPECT_EQ(ui.messages().at(0).text, "...");
//
// With an empty queue a message box answers the first button of its set
// (Ok, Yes or Retry) and every dialog is cancelled.

#include "platform/ui/UiBackend.h"

#include <QList>
#include <QQueue>

class ScriptedUi : public UiBackend {
public:
    ScriptedUi();
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // Answers, used in the order queued.
    void queueButton(MsgResult button);
    void queueFiles(const QString& folder, const QStringList& names, int filterIndex = 1);
    void queueFileCancel();
    void queueFolder(const QString& folder);
    void queueFolderCancel();
    // What openUrl reports back (the link is recorded either way).
    void setOpenUrlResult(bool opened) { openUrlResult_ = opened; }

    // What was shown, in order.
    const QList<MessageBoxRequest>& messages() const { return messages_; }
    const QList<FileDialogRequest>& fileDialogs() const { return fileDialogs_; }
    const QStringList& folderBrowserTitles() const { return folderTitles_; }
    const QList<QUrl>& openedUrls() const { return urls_; }
    const QStringList& helpTopics() const { return helpTopics_; }
    // Answers queued but not yet used.
    int pendingAnswers() const;

    MsgResult messageBox(const MessageBoxRequest& request, QWidget* owner) override;
    FileDialogAnswer fileDialog(const FileDialogRequest& request, QWidget* owner) override;
    std::optional<QString> browseFolder(const QString& title, QWidget* owner) override;
    bool openUrl(const QUrl& url) override;
    void showHelp(const QString& topic, QWidget* owner) override;

private:
    QQueue<MsgResult> buttons_;
    QQueue<FileDialogAnswer> files_;
    QQueue<std::optional<QString>> folders_;
    bool openUrlResult_ = true;
    QList<MessageBoxRequest> messages_;
    QList<FileDialogRequest> fileDialogs_;
    QStringList folderTitles_;
    QList<QUrl> urls_;
    QStringList helpTopics_;
};
