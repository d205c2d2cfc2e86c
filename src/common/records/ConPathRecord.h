#pragma once
// Conpath.dat, the folders file of the program folder: one ConPathRecord from
// its first byte. This module is the one owner of its byte layout; the
// converter writes its two folders and the ripper its own through it.
//
// Layout, no gaps, no terminators: three fields, each a 16-bit little-endian
// byte length followed by that many bytes of UTF-8.
//
//   InputPath   the converter's input folder
//   OutputPath  the converter's output folder
//   RipPath     the ripper's output folder
//
// Writers call UpdateConPathFile, which reads the whole record, lets the
// caller change its own fields and writes the record back whole, atomically,
// so each writer keeps the fields of the others. The file is never shortened:
// bytes after a shorter new record stay, and are never read.

#include <QByteArray>
#include <QString>

#include <functional>

struct ConPathRecord {
    QString InputPath;
    QString OutputPath;
    QString RipPath;
    bool operator==(const ConPathRecord&) const = default;
};

namespace ConPathLayout {
constexpr int LengthWidth = 2;
constexpr int FieldCount = 3;
constexpr int MaxFieldBytes = 0xFFFF;
}

// Reads the record from the file's bytes. A field whose length or text runs
// past the end reads as empty, and so do the fields after it.
ConPathRecord ParseConPathRecord(const QByteArray& bytes);
// The record's own bytes (each field cut to 65,535 bytes on a character boundary).
QByteArray SerializeConPathRecord(const ConPathRecord& record);
// The file's new bytes: the record over the start of the old ones; a longer
// old file keeps its tail.
QByteArray OverlayConPathRecord(const QByteArray& fileBytes, const ConPathRecord& record);

// AppPath + "/Conpath.dat".
QString ConPathFilePath();

struct ConPathFile {
    bool exists = false;
    ConPathRecord record;  // empty fields when missing, unreadable or damaged
    // The file holds bytes but not a whole record (or cannot be read).
    bool damaged = false;
};

ConPathFile ReadConPathFile();

// Reads the record (empty fields when the file is missing), applies change,
// and replaces the file with the record over the old bytes; creates the file
// when missing. False, with the file as it was, when it cannot be read or written.
bool UpdateConPathFile(const std::function<void(ConPathRecord&)>& change);
