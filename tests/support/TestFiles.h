#pragma once
// Small helpers for tests that work on real files.

#include <QByteArray>
#include <QString>

// Reads a whole file; an empty array when it cannot be read.
QByteArray ReadWholeFile(const QString& path);
// Writes bytes to path, creating the folders on the way; false on failure.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);
// The path of a name inside the test's program folder (TUNEMILL_HOME).
QString HomeFile(const QString& name);
