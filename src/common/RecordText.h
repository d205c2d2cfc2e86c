#pragma once
// Text in binary records: UTF-8, cut on a character boundary to the field's width.

#include <QByteArray>
#include <QString>

// The UTF-8 bytes of text, at most maxBytes long, never ending inside a character.
QByteArray Utf8CutToWidth(const QString& text, qsizetype maxBytes);

// Reads a field's bytes as UTF-8; a character cut off at the end is dropped
// rather than shown as a replacement mark.
QString Utf8FromField(const QByteArray& bytes);
