#pragma once
// Earlier builds kept the program folder's files beside the executable when
// that folder was writable. The first start under the present rule (see
// AppPath) copies them into the program folder, so that no setting,
// playlist, album or site a user had is lost.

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
// failed copy leaves nothing half-written and is tried again at the next
// start. Returns the names (folder/file for a folder's files) copied.
QStringList CopyEarlierProgramFiles(const QString& from, const QString& to);

// The start-up's step: copies what lies beside the executable in
// executableFolder into AppPath(). With TUNEMILL_HOME set nothing is copied,
// since earlier builds never wrote beside the executable then; a program
// folder of its own (a test's, a benchmark's) stays as it was given.
QStringList AdoptEarlierProgramFiles(const QString& executableFolder);
