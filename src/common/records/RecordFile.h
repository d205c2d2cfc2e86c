#pragma once
// The settings files that hold one record from their first byte
// (Options.dat, Conpath.dat): how their bytes are read whole, and how a new
// record goes over the old bytes without shortening the file.

#include <QByteArray>
#include <QString>

// Reads the whole file into bytes (none when it is missing; exists tells).
// False when it exists but cannot be read whole, or is far larger than any
// record (16 MiB): such a file is not ours to rewrite in memory.
bool ReadRecordFile(const QString& path, bool& exists, QByteArray& bytes);

// The file's new bytes: own over the start of fileBytes; a longer old file
// keeps its tail, which is never read.
QByteArray OverlayRecord(const QByteArray& fileBytes, const QByteArray& own);
