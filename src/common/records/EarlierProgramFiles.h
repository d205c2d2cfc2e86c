#pragma once
// Earlier builds kept the program folder's files beside the executable when
// that folder was writable. The start that makes the program folder (see
// AppPath) copies them into it, so that no setting, playlist, album or site a
// user had is lost; once every one is there, no later start copies them
// again.

#include <QString>
#include <QStringList>

// The names an earlier build could have left beside its executable: the
// settings files, the default playlist, the local album file and the site
// library's folder.
const QStringList& EarlierProgramFileNames();

// Copies each of EarlierProgramFileNames() that lies in from and that to does
// not hold yet; a file already in to wins. A folder is copied file by file
// (its own files, not its subfolders), with the same rule for each. Every
// copy is made as a temporary file that is renamed only when complete, so a
// failed copy leaves nothing half-written (the earlier file stays where it
// was). Returns the names (folder/file for a folder's files) copied; complete
// tells whether every one is in to now, copied or already there.
QStringList CopyEarlierProgramFiles(const QString& from, const QString& to, bool* complete = nullptr);

// The start-up's step: copies what lies beside the executable in
// executableFolder into AppPath(), only when the program folder is made new
// at this start, or an earlier start made it and could not copy every file
// (a full disk, a kill in the middle: a pending note beside the note says
// so), in which case the names still missing are copied, never over a file
// there. Once every earlier file is there, or when the folder was there
// already, a note (EarlierFilesNotePath) records that the earlier files were
// met, so that a program folder removed to forget the settings and playlists
// comes back empty. With TUNEMILL_HOME set nothing is copied, since earlier builds never
// wrote beside the executable then; a program folder of its own (a test's, a
// benchmark's) stays as it was given. With no earlier file beside the
// executable (an installed program) nothing is copied and no note written.
QStringList AdoptEarlierProgramFiles(const QString& executableFolder);

// The note: $XDG_STATE_HOME/tunemill/earlier-files-taken-over, the state
// folder defaulting to ~/.local/state.
QString EarlierFilesNotePath();
