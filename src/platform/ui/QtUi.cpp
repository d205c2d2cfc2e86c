#include "platform/ui/QtUi.h"

#include "platform/ui/FileFilter.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/WindowPlace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QTreeView>

namespace {

// The widest date the file dialog's date column shows in this locale.
QString LongestShortDate()
{
    return QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
}

// The dialog's detail list wide enough for the name, size, type and date of
// a file of a typical name, beside the side bar of places.
void sizeForDetails(QFileDialog& dialog)
{
    dialog.setViewMode(QFileDialog::Detail);
    const QFontMetrics metrics(dialog.font());
    const int padding = metrics.averageCharWidth() * 4;
    const int name = metrics.horizontalAdvance(QStringLiteral("01 - An Artist - A Song of Typical Length.mp3"));
    const int size = metrics.horizontalAdvance(QStringLiteral("999.9 MiB"));
    const int type = metrics.horizontalAdvance(QStringLiteral("MP3 audio File"));
    // The date as the dialog writes it: the locale's short form.
    const int date = metrics.horizontalAdvance(LongestShortDate());
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        list->header()->resizeSection(0, name + padding);
        list->header()->resizeSection(1, size + padding);
        list->header()->resizeSection(2, type + padding);
        list->header()->resizeSection(3, date + padding);
    }
    const int sideBar = metrics.averageCharWidth() * 22;
    const int frame = metrics.averageCharWidth() * 8;
    const int width = name + size + type + date + 4 * padding + sideBar + frame;
    dialog.resize(dialog.sizeHint().expandedTo(QSize(width, metrics.height() * 26)));
}

struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;  // what closing the box counts as
};

ButtonSet buttonSet(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return {QMessageBox::Ok, QMessageBox::Ok};
    case MsgButtons::OkCancel: return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case MsgButtons::YesNo: return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    case MsgButtons::YesNoCancel:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
    case MsgButtons::RetryCancel: return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok, QMessageBox::Ok};
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

MsgResult result(int button)
{
    switch (button) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Retry: return MsgResult::Retry;
    default: return MsgResult::Cancel;
    }
}

// Qt's dialog takes "Description (patterns)"; the description is shown as
// given (HideNameFilterDetails) and the patterns match whatever the case.
QStringList qtNameFilters(const QList<FileFilterEntry>& entries)
{
    QStringList filters;
    for (const FileFilterEntry& e : entries) {
        QStringList globs;
        for (const QString& p : e.patterns)
            globs << CaseInsensitiveGlob(p);
        filters << e.description + QStringLiteral(" (") + globs.join(QLatin1Char(' '))
                       + QLatin1Char(')');
    }
    return filters;
}

// With HideNameFilterDetails the dialog reports the filter as shown, that is
// our description alone.
int chosenFilterIndex(const QList<FileFilterEntry>& entries, const QStringList& filters,
                      const QString& selected)
{
    for (int i = 0; i < int(filters.size()); ++i)
        if (selected == filters[i] || selected == entries[i].description.trimmed())
            return i + 1;
    return 1;
}

QString folderOf(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absolutePath());
}

}

QtUi::~QtUi()
{
    // The real backend is a static that may outlive the application object;
    // a widget must not be deleted after it.
    if (QCoreApplication::instance())
        delete help_.data();
}

MsgResult QtUi::messageBox(const MessageBoxRequest& request, QWidget* owner)
{
    const ButtonSet set = buttonSet(request.buttons);
    QMessageBox box(qtIcon(request.icon), request.title, request.text, set.buttons, owner);
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(set.escape);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    return result(clicked ? box.standardButton(clicked) : set.escape);
}

FileDialogAnswer QtUi::fileDialog(const FileDialogRequest& request, QWidget* owner)
{
    using namespace FileDialogFlags;
    QFileDialog dialog(owner, request.title, request.initialFolder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (request.save) {
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!(request.flags & OverwritePrompt))
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else if (request.flags & AllowMultiSelect) {
        dialog.setFileMode(QFileDialog::ExistingFiles);
    } else if (request.flags & FileMustExist) {
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (request.flags & NoDereferenceLinks)
        dialog.setOption(QFileDialog::DontResolveSymlinks);

    const QList<FileFilterEntry> entries = ParseFileFilter(request.filter);
    const QStringList filters = qtNameFilters(entries);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = qBound(1, request.filterIndex, int(filters.size()));
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    sizeForDetails(dialog);

    FileDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return answer;
    answer.accepted = true;
    answer.folder = folderOf(chosen.first());
    for (const QString& path : chosen)
        answer.names << QFileInfo(path).fileName();
    answer.filterIndex = chosenFilterIndex(entries, filters, dialog.selectedNameFilter());
    return answer;
}

std::optional<QString> QtUi::browseFolder(const QString& title, QWidget* owner)
{
    const QString folder = QFileDialog::getExistingDirectory(
        owner, title, QString(), QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (folder.isEmpty())
        return std::nullopt;
    return QDir::cleanPath(folder);
}

bool QtUi::openUrl(const QUrl& url)
{
    if (!IsOpenableLink(url))
        return false;
    return QDesktopServices::openUrl(url);
}

void QtUi::showHelp(const QString& topic, QWidget* owner)
{
    // One help window for the whole program, kept between calls like a help
    // system's own window; it has no owner so it outlives the window that asked.
    if (!help_)
        help_ = new HelpViewer(QStringLiteral(":/help"));
    help_->showTopic(topic);
    // It opens over the window that asked (the active one when none is named),
    // at its own size rather than its panes' least, where the screen has room.
    if (!help_->isVisible())
        CentreOver(help_, owner ? owner : QApplication::activeWindow(), help_->sizeHint());
    help_->show();
    help_->raise();
    help_->activateWindow();
}
