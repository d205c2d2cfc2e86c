/*
 * Records each request and answers from the queue for its kind, first in first out. The
 * constructor installs the object as the backend, and the destructor removes it only while it is
 * still installed.
 */
#include "platform/ui/ScriptedUi.h"

namespace {
// The answer when no button is queued, e.g. YesNoCancel gives Yes.
MsgResult firstButton(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgResult::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    case MsgButtons::RetryCancel: return MsgResult::Retry;
    }
    return MsgResult::Ok;
}
}

ScriptedUi::ScriptedUi()
{
    SetUiBackend(this);
}

ScriptedUi::~ScriptedUi()
{
    // A backend installed after this one stays in place.
    if (&CurrentUi() == this)
        SetUiBackend(nullptr);
}

void ScriptedUi::queueButton(MsgResult button)
{
    buttons_.enqueue(button);
}

void ScriptedUi::queueFiles(const QString& folder, const QStringList& names, int filterIndex)
{
    FileDialogAnswer answer;
    answer.accepted = true;
    answer.folder = folder;
    answer.names = names;
    answer.filterIndex = filterIndex;
    files_.enqueue(answer);
}

void ScriptedUi::queueFileCancel()
{
    // The same empty answer an empty queue gives.
    files_.enqueue(FileDialogAnswer{});
}

void ScriptedUi::queueFolder(const QString& folder)
{
    folders_.enqueue(folder);
}

void ScriptedUi::queueFolderCancel()
{
    folders_.enqueue(std::nullopt);
}

int ScriptedUi::pendingAnswers() const
{
    return int(buttons_.size() + files_.size() + folders_.size());
}

MsgResult ScriptedUi::messageBox(const MessageBoxRequest& request, QWidget*)
{
    // Recorded before answering, so messages() also lists boxes answered by default.
    messages_ << request;
    return buttons_.isEmpty() ? firstButton(request.buttons) : buttons_.dequeue();
}

FileDialogAnswer ScriptedUi::fileDialog(const FileDialogRequest& request, QWidget*)
{
    fileDialogs_ << request;
    return files_.isEmpty() ? FileDialogAnswer{} : files_.dequeue();
}

std::optional<QString> ScriptedUi::browseFolder(const QString& title, QWidget*)
{
    folderTitles_ << title;
    return folders_.isEmpty() ? std::nullopt : folders_.dequeue();
}

bool ScriptedUi::openUrl(const QUrl& url)
{
    urls_ << url;
    return openUrlResult_;
}

void ScriptedUi::showHelp(const QString& topic, QWidget*)
{
    helpTopics_ << topic;
}
