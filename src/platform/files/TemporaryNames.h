#pragma once
// The names of this program's temporaries (OwnedTemporaries.h): a mark
// (".tm<pid>-" and six random letters or digits) after the name they stand
// for.
//
//   a file's copy beside it (outputs, tags, records)   ".<name>.tm<pid>-XXXXXX"
//   a work folder, only where the program makes one     "<prefix>.tm<pid>-XXXXXX"
//
// Nothing else is ever created under these forms; a user's file of a similar
// name (not hidden, or with more after the mark) never matches. The maker
// (OwnedTemporaries.h) and the sweep (LeftoverSweep.h) both stand on these.

#include <QByteArray>
#include <QString>

// The id in a name of one of the two forms above; 0 for any other name.
qint64 OwnerOfTemporary(const QString& fileName);
// The hidden copy form alone (what the sweep takes beside a user's files).
bool IsTemporaryCopyName(const QString& fileName);
// The work folder form alone.
bool IsWorkFolderName(const QString& fileName);

// name with a fresh mark of this process, name shortened (whole characters)
// so that the whole fits a file name (255 bytes), in the file system's
// encoding.
QByteArray MarkedNameFor(QString name);
