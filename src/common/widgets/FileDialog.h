#pragma once
// The one file dialog of the playlist and the burner, and the record of a
// multiple selection.

#include <QString>
#include <QStringList>

#include <cstdint>

class CommonDialog;

// Several files chosen at once. Count 0: never filled (a single choice or none).
struct SelFiles {
    int16_t Count = 0;
    QString Path;       // their folder, always ending in "/"
    QStringList Files;  // bare names; Files[0] is the first of Count
};

// The four titles ShowFileDialog knows.
extern const QString OpenPlaylistTitle;        // "Open playlist"
extern const QString SavePlaylistTitle;        // "Save playlist"
extern const QString AddAudioFilesTitle;       // "Add audio files"
extern const QString AddFilesForBurningTitle;  // "Add audio files for burning"

// The filter text of each dialog, in the dialog's "Description|patterns|" form.
const QString& PlaylistFilter();
const QString& AudioFilter();
const QString& BurningFilter();

// Shows the dialog of that title (any other title shows nothing). One file
// chosen: folder ("/" at its end) and fileName receive it and CurPath becomes
// its folder. Several files chosen in an add dialog: selection receives them
// and CurPath stays. After a choice CurPath is stored in Options.dat; on
// cancel nothing changes. The add dialogs move the process's current folder to
// the folder chosen; the playlist dialogs leave it.
void ShowFileDialog(const QString& title, QString& folder, QString& fileName, SelFiles& selection);

// Builds the record of a multiple selection from the dialog's result (the
// folder, a NUL, the names separated by NULs), whose folder is the process's
// current folder. The names keep the dialog's order.
SelFiles GetMultiSelFiles(const QString& result);

// The main window's common-dialog control, shared by ShowFileDialog and the
// recorder's file choices; each user sets the properties it relies on.
CommonDialog& SharedCommonDialog();
