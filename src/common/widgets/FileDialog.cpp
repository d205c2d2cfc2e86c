#include "common/widgets/FileDialog.h"

#include "common/records/CurPath.h"
#include "common/records/Paths.h"
#include "platform/ui/CommonDialog.h"

#include <QDir>

#include <limits>

const QString OpenPlaylistTitle = QStringLiteral("Open playlist");
const QString SavePlaylistTitle = QStringLiteral("Save playlist");
const QString AddAudioFilesTitle = QStringLiteral("Add audio files");
const QString AddFilesForBurningTitle = QStringLiteral("Add audio files for burning");

namespace {

const QString PlaylistPatterns = QStringLiteral("*.kvp;*.m3u;*.pls;*.wax;*.asx;*.wvx");
const QString AllSupportedPlaylists = QStringLiteral("All Supported Playlists(") + PlaylistPatterns
                                      + QStringLiteral(")|") + PlaylistPatterns + QStringLiteral("|");

// Flags of the two kinds of dialog.
constexpr int PlaylistFlags = FileDialogFlags::HideReadOnly | FileDialogFlags::NoChangeDir
                              | FileDialogFlags::ShowHelp;  // 28
// The add dialogs change the current folder on purpose: the multiple-selection
// test and GetMultiSelFiles read the folder chosen from it.
constexpr int AddFlags = FileDialogFlags::HideReadOnly | FileDialogFlags::ShowHelp
                         | FileDialogFlags::AllowMultiSelect | FileDialogFlags::FileMustExist
                         | FileDialogFlags::Explorer
                         | FileDialogFlags::NoDereferenceLinks;  // 1577492

QString audioPatterns()
{
    QStringList patterns;
    for (const QString& ext : AudioExtensions())
        patterns << QLatin1Char('*') + ext;
    return patterns.join(QLatin1Char(';'));
}

bool isAddTitle(const QString& title)
{
    return title == AddAudioFilesTitle || title == AddFilesForBurningTitle;
}

}

const QString& PlaylistFilter()
{
    static const QString filter = AllSupportedPlaylists
        + QStringLiteral("Playlist Files (*.kvp)|*.kvp|"
                         "Winamp M3U Playlist(*.m3u)|*.m3u|"
                         "Winamp PLS Playlist(*.pls)|*.pls|"
                         "Media Player ASX Playlist(*.asx)|*.asx|"
                         "Media Player WVX Playlist(*.wvx)|*.wvx|"
                         "Media Player WAX Playlist(*.wax)|*.wax|"
                         "All Files (*.*)|*.*");
    return filter;
}

const QString& AudioFilter()
{
    static const QString filter =
        QStringLiteral("All Supported Formats|") + audioPatterns() + QLatin1Char(';')
        + PlaylistPatterns + QLatin1Char('|') + AllSupportedPlaylists
        + QStringLiteral("MPEG Files (*.mp3;*.mp2;*.mp1;*.mpeg)|*.mp3;*.mp2;*.mp1;*.mpeg|"
                         "WMA Files (*.wma)|*.wma|"
                         "WAV Files (*.wav)|*.wav|"
                         "Dialogic ADPCM Files (*.vox)|*.vox|"
                         "Raw Files (*.raw;*.pcm;*.gsm;*.adpcm)|*.raw;*.pcm;*.gsm;*.adpcm|"
                         "CCUIT G726 Files (*.g726)|*.g726|"
                         "CCUIT G721 Files (*.g721)|*.g721|"
                         "CCUIT G723 Files (*.g723)|*.g723|"
                         "Ogg Vorbis Files (*.ogg)|*.ogg|"
                         "MPPlus Files (*.mpc;*.mp+)|*.mpc;*.mp+|"
                         "DSS Files (*.dss)|*.dss|"
                         "All Files (*.*)|*.*");
    return filter;
}

const QString& BurningFilter()
{
    static const QString filter = QStringLiteral("All Supported Audio Formats|*.mp3;*.wma;*.wav;*.ogg|"
                                                 "MP3 Files (*.mp3)|*.mp3|"
                                                 "WMA Files (*.wma)|*.wma|"
                                                 "WAV Files (*.wav)|*.wav|"
                                                 "Ogg Vorbis Files (*.ogg)|*.ogg|");
    return filter;
}

CommonDialog& SharedCommonDialog()
{
    static CommonDialog dialog;
    return dialog;
}

void ShowFileDialog(const QString& title, QString& folder, QString& fileName, SelFiles& selection)
{
    CommonDialog& dialog = SharedCommonDialog();
    dialog.DialogTitle = title;
    dialog.FileName.clear();
    dialog.CancelError = false;
    // A multiple selection has room for as many names as its count holds: a
    // result of 32767 characters would turn a choice of a thousand files of
    // usual names into a silent cancel.
    dialog.MaxFileSize = isAddTitle(title) ? std::numeric_limits<int>::max() : 32767;
    if (CurPath.isEmpty())
        CurPath = QDir::currentPath();

    if (title == OpenPlaylistTitle || title == SavePlaylistTitle) {
        dialog.InitDir = CurPath;
        dialog.Filter = PlaylistFilter();
        if (title == OpenPlaylistTitle) {
            dialog.Flags = PlaylistFlags | FileDialogFlags::FileMustExist;
            dialog.ShowOpen();
        } else {
            // No overwrite prompt: the playlist writer replaces the file. A
            // name typed without an extension is saved as the filter chosen
            // names it, the own format for the filters of several kinds.
            dialog.Flags = PlaylistFlags;
            dialog.DefaultExt = QStringLiteral("kvp");
            dialog.ShowSave();
            // The recorder's save dialog shares the control and keeps its name as typed.
            dialog.DefaultExt.clear();
        }
    } else if (isAddTitle(title)) {
        dialog.InitDir = CurPath;
        dialog.Filter = title == AddAudioFilesTitle ? AudioFilter() : BurningFilter();
        dialog.Flags = AddFlags;
        dialog.ShowOpen();
    }

    const QString result = dialog.FileName;
    if (result.isEmpty())
        return;
    const qsizetype n = QDir::currentPath().size();
    if (isAddTitle(title) && result.size() > n && result[n] == QChar(0)) {
        selection = GetMultiSelFiles(result);
    } else {
        SplitPath(result, folder, fileName);
        CurPath = folder;
    }
    SaveGetCurPath(QStringLiteral("SAVE"));
}

SelFiles GetMultiSelFiles(const QString& result)
{
    const QString current = QDir::currentPath();
    const QStringView rest = QStringView(result).mid(std::min(current.size(), result.size()));
    // Views into the result until the names are known: a selection of tens
    // of thousands of files is copied once, into Files.
    QList<QStringView> names;
    if (!rest.startsWith(QChar(0))) {
        names << (rest.startsWith(QLatin1Char('/')) ? rest.mid(1) : rest);
    } else {
        // Every NUL begins a name: the text before the first one is none.
        names = rest.split(QChar(0));
        names.removeFirst();
    }
    SelFiles selection;
    // A result has room for far fewer names than this; the cap only keeps Count honest.
    const qsizetype limit = std::numeric_limits<int16_t>::max();
    if (names.size() > limit)
        names.resize(limit);
    selection.Count = int16_t(names.size());
    selection.Path = current.endsWith(QLatin1Char('/')) ? current : current + QLatin1Char('/');
    // In the order the dialog lists them, which is the order its view shows
    // (a folder chosen whole comes in by name).
    selection.Files.reserve(names.size());
    for (const QStringView name : names)
        selection.Files << name.toString();
    return selection;
}
