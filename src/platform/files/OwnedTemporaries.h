#pragma once
// The temporary files and folders of this program's jobs carry the id of the
// process that made them: ".tm<pid>-" and six random letters or digits end
// their names. A later start, batch, rip or burn can then tell the leftovers
// of a killed job (its process gone) from the temporaries of a job still
// running in another Tunemill, and both from a user's files of a similar
// name, which never carry the mark.
//
//   an output's copy beside its target      ".<name>.tm<pid>-XXXXXX"
//   a settings file's copy beside it         "<name>.tm<pid>-XXXXXX" (+ ".lock")
//   a job's folder in the temporary folder   "<prefix>.tm<pid>-XXXXXX"
//
// QSettings, writing into a settings copy, keeps its lock file and its own
// save copy beside it (".lock", ".XXXXXX" after the mark): they count too.

#include <QString>

// A QTemporaryFile / QTemporaryDir template in the folder of target.
// Hidden: ".<name>.tm<pid>-XXXXXX", so that no listing of audio files takes a
// half-written output for a file; else "<name>.tm<pid>-XXXXXX". A long name
// is shortened so that the copy's name fits the 255 bytes of a file name.
QString OwnedTemporaryTemplate(const QString& target, bool hidden = true);

// Creates an empty hidden copy beside target that outlives this call
// (QTemporaryFile without auto-remove); its path, or empty with error set.
QString CreateOutputTemporary(const QString& target, QString& error);

// rename(2) of temporary over target: an existing target is replaced in one
// step, so a reader sees either the old or the new file, never a part
// (QFile::rename would refuse an existing target).
bool RenameOverTarget(const QString& temporary, const QString& target);

// The owner's id in a name of the pattern above, 0 for any other name.
qint64 OwnerOfTemporary(const QString& fileName);

// True when a process of that id runs (or exists under another user).
bool ProcessAlive(qint64 pid);

// Removes the entries of folder (files, links and folders, not descending
// into links) that carry the mark and whose owner is gone: the copies, their
// QSettings lock files and the job folders. Entries of running processes and
// every other name stay. Returns how many were removed.
int RemoveDeadTemporaries(const QString& folder);
