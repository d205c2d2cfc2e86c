#pragma once
// Text as the program stores it in its own files: UTF-8 out, UTF-8 in with
// Windows-1252 as the fallback for files of older builds and other players,
// and the fixed-width fields of binary records with their end mark.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Decodes bytes as UTF-8 when they are valid UTF-8, else as Windows-1252.
// A leading byte-order mark is kept as U+FEFF, so a reader that tests the
// first characters of a file sees it.
QString DecodeStoredText(QByteArrayView bytes);

// The UTF-8 bytes of text, at most maxBytes long, never ending inside a character.
QByteArray Utf8CutToWidth(const QString& text, qsizetype maxBytes);

// Reads a field's bytes as UTF-8; a character cut off at the end is dropped
// rather than shown as a replacement mark.
QString Utf8FromField(const QByteArray& bytes);

// A fixed-width field: the value (UTF-8, cut on a character boundary so that the end mark always fits), the
// end mark, blanks up to width. An empty end mark gives a blank-padded field.
QByteArray EncodeFixedField(const QString& value, qsizetype width, QByteArrayView endMark);
// The same written into the width bytes at field, for a record built in place.
void EncodeFixedFieldInto(char* field, const QString& value, qsizetype width, QByteArrayView endMark);

// Reads a fixed-width field back: trailing blanks and NULs trimmed, then one
// trailing end mark dropped. A field without its end mark reads as its trimmed
// text.
QString DecodeFixedField(QByteArrayView field, QByteArrayView endMark);
