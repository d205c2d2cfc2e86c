/*
 * Parses the "Description|patterns|..." filter string into entries and derives from it both
 * case-insensitive glob patterns and the extension a saved name receives.
 */
#include "platform/ui/FileFilter.h"

QList<FileFilterEntry> ParseFileFilter(const QString& filter)
{
    QList<FileFilterEntry> entries;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Pieces are taken in pairs: "Audio|*.mp3; *.ogg|All|*.*" gives two entries, patterns trimmed,
    // and a trailing description without patterns still makes an entry.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        FileFilterEntry entry;
        entry.description = parts[i];
        if (i + 1 < parts.size()) {
            for (const QString& p : parts[i + 1].split(QLatin1Char(';'))) {
                const QString trimmed = p.trimmed();
                if (!trimmed.isEmpty())
                    entry.patterns << trimmed;
            }
        }
        // "A|*.a|" leaves one empty piece after the last "|": no entry of its own.
        if (entry.description.isEmpty() && entry.patterns.isEmpty())
            continue;
        entries << entry;
    }
    return entries;
}

QString CaseInsensitiveGlob(const QString& pattern)
{
    QString glob;
    for (const QChar c : pattern) {
        // Letters with two cases become a bracket pair: "*.mp3" becomes "*.[mM][pP]3"; digits and
        // signs stay as they are.
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        if (lower != upper)
            glob += QLatin1Char('[') + lower + upper + QLatin1Char(']');
        else
            glob += c;
    }
    return glob;
}

QString WithDefaultExtension(const QString& name, const QString& filter, int filterIndex,
                             const QString& defaultExtension)
{
    // Any dot, even inside "a.b", keeps the name as typed.
    if (defaultExtension.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('.')))
        return name;
    QString extension = defaultExtension;
    const QList<FileFilterEntry> entries = ParseFileFilter(filter);
    // An index of 0 or past the last entry falls back to defaultExtension.
    if (filterIndex >= 1 && filterIndex <= entries.size() && !entries[filterIndex - 1].patterns.isEmpty()) {
        const QString& first = entries[filterIndex - 1].patterns.first();
        // Skips the leading two characters, "*." in the expected form: "*.flac" gives "flac"; the
        // startsWith check below rejects other forms.
        const QString ending = first.mid(2);
        // "*.*" or "*.mp?" names no one extension.
        const bool wildcard = ending.contains(QLatin1Char('*')) || ending.contains(QLatin1Char('?'))
                              || ending.contains(QLatin1Char('['));
        if (first.startsWith(QLatin1String("*.")) && !ending.isEmpty() && !wildcard)
            extension = ending;
    }
    return name + QLatin1Char('.') + extension;
}
