#pragma once
// Small helpers for tests that work on real files.

#include <QByteArray>
#include <QString>

#include <sys/resource.h>

// Reads a whole file; an empty array when it cannot be read.
QByteArray ReadWholeFile(const QString& path);
// Writes bytes to path, creating the folders on the way; false on failure.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);
// The path of a name inside the test's program folder (TUNEMILL_HOME).
QString HomeFile(const QString& name);

// Lets no file grow beyond bytes, like a full disk, until destroyed; this
// stops even root, whom file modes do not.
class WriteSizeLimit {
public:
    explicit WriteSizeLimit(rlim_t bytes);
    ~WriteSizeLimit();
    WriteSizeLimit(const WriteSizeLimit&) = delete;
    WriteSizeLimit& operator=(const WriteSizeLimit&) = delete;

private:
    rlimit saved_{};
};
