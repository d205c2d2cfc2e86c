/*
 * Fills a FileDialogRequest from the public properties, asks the current UI backend, and writes
 * the answer back only on success. A failed or oversized choice leaves every property untouched
 * and either returns false or throws.
 */
#include "platform/ui/CommonDialog.h"

#include "platform/ui/FileFilter.h"

#include <QDir>

namespace {
QString joinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}
}

bool CommonDialog::ShowOpen()
{
    return show(false);
}

bool CommonDialog::ShowSave()
{
    return show(true);
}

bool CommonDialog::show(bool save)
{
    FileDialogRequest request;
    request.save = save;
    request.title = DialogTitle;
    request.initialFolder = InitDir;
    request.filter = Filter;
    request.filterIndex = FilterIndex;
    request.flags = Flags;
    request.fileName = FileName;

    const FileDialogAnswer answer = CurrentUi().fileDialog(request, Owner);
    QString result;
    if (answer.accepted && !answer.names.isEmpty()) {
        // Several names without AllowMultiSelect keep only the first, as a single choice. The
        // reserve counts the folder plus one NUL and the length of each name.
        if (answer.names.size() > 1 && (Flags & FileDialogFlags::AllowMultiSelect)) {
            qsizetype length = answer.folder.size();
            for (const QString& name : answer.names)
                length += 1 + name.size();
            result = answer.folder;
            result.reserve(length);
            for (const QString& name : answer.names) {
                result += QChar(0);
                result += name;
            }
        } else if (save) {
            result = joinPath(answer.folder, WithDefaultExtension(answer.names.first(), Filter,
                                                                  answer.filterIndex, DefaultExt));
        } else {
            result = joinPath(answer.folder, answer.names.first());
        }
    }
    // An empty answer and one longer than MaxFileSize fail alike; with the default 4096, a
    // 4097-character result counts as a cancel.
    if (result.isEmpty() || result.size() > MaxFileSize) {
        if (CancelError)
            throw CommonDialogCancelled();
        return false;
    }
    FileName = result;
    // Set only here, so a cancel keeps the caller's FilterIndex.
    FilterIndex = answer.filterIndex;
    if (!(Flags & FileDialogFlags::NoChangeDir))
        QDir::setCurrent(answer.folder);
    return true;
}
