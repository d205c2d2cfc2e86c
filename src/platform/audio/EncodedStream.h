#pragma once
// The output file of the encoders that produce bytes themselves (LAME,
// twolame, libvorbis, FFmpeg's G.72x): unbuffered, so that a full disk shows
// at the write that hit it rather than at some later flush.

#include <QFile>
#include <QString>

class EncodedStream {
public:
    // Writes into the copy held open at file (OutputOpening.h), through a
    // descriptor of its own.
    bool open(int file);
    // Writes all of size bytes; false when the file took fewer.
    bool write(const void* data, qint64 size);
    // Overwrites bytes at the start of the file (a header completed last).
    bool overwriteStart(const void* data, qint64 size);
    // Closes; false when the file reports an error.
    bool close();
    QString error() const { return error_.isEmpty() ? file_.errorString() : error_; }

private:
    QFile file_;
    QString error_;  // why the last failed write failed; cutting it off again clears the file's own
};
