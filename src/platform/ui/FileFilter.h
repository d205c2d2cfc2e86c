#pragma once
// The filter text of the common file dialog, "Description|*.a;*.b|Description|*.c",
// taken apart into entries; names match its patterns whatever their letter case.

#include <QString>
#include <QStringList>

struct FileFilterEntry {
    QString description;
    QStringList patterns;  // as written, e.g. "*.mp3"
};

// Splits on "|" into description/pattern pairs and the patterns on ";".
// A trailing "|" and empty patterns are ignored; a description without its
// pattern part gets no patterns (matches nothing but folders).
QList<FileFilterEntry> ParseFileFilter(const QString& filter);

// A glob that matches the pattern whatever the letter case ("*.mp3" -> "*.[mM][pP]3"),
// for file dialogs whose own matching may follow the file system's case rule.
QString CaseInsensitiveGlob(const QString& pattern);

// The name a save dialog hands back for a name typed without an extension
// (no "." in it): with the extension of the filter chosen (1-based index),
// when that filter's first pattern names one ("*.m3u"), else with
// defaultExtension; a name with an extension, or an empty defaultExtension,
// leaves the name as typed.
QString WithDefaultExtension(const QString& name, const QString& filter, int filterIndex,
                             const QString& defaultExtension);
