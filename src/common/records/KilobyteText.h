#pragma once
// The size column of the converter's and the burner's file lists.

#include <QLocale>
#include <QString>

// "   1,500 KB": whole kilobytes (rounded down; a negative size counts as 0),
// grouped as locale writes them, " KB", padded on the left to 11 characters.
QString KilobyteText(qint64 bytes, const QLocale& locale = QLocale());
