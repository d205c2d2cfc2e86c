/*
 * Converts between an audio information object and the tag editor's box texts, in both directions.
 * It also builds the read-only format facts, decides when an update must be refused, and computes
 * row texts and row stepping. The year and track helpers map "none" (0 or empty) onto an empty box
 * and back, so a cleared box leaves the file's value alone.
 */
#include "playlist/TagEditing.h"

#include "platform/audio/AudioInformation2.h"

#include <optional>

namespace {

// A decimal whole number with an optional sign and surrounding blanks.
std::optional<int> WholeNumber(const QString& text)
{
    bool ok = false;
    // Blanks around the number are trimmed first, so " 1999 " reads as 1999; empty or non-numeric
    // text fails and gives none.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Year and track 0 name none: the box shows it empty and an empty box (or
// one reading 0) writes no such field.
QString YearOrTrackText(int value)
{
    // Negative values read as empty too, the same as 0.
    return value > 0 ? QString::number(value) : QString();
}

std::optional<int> YearOrTrackOf(const QString& text)
{
    const std::optional<int> value = WholeNumber(text);
    // "0" and "" both give none, so neither writes a field; other numbers, negative ones included,
    // are handed to the object.
    return value && *value != 0 ? value : std::nullopt;
}

}

TagFieldTexts ReadTagFieldTexts(const AudioInformation2& info)
{
    TagFieldTexts f;
    f.title = info.Title();
    f.artist = info.Artist();
    f.album = info.Album();
    // Only 0 to 147 count as positions in the genre list; any other stored genre shows as -1, no
    // choice.
    f.genre = info.Genre() >= 0 && info.Genre() <= 147 ? info.Genre() : -1;
    f.genreText = info.GenreText();
    f.copyright = info.Copyright();
    f.comment = info.Comment();
    f.year = YearOrTrackText(info.Year());
    f.track = YearOrTrackText(info.Track());
    f.composer = info.Composer();
    f.url = info.URL();
    f.encodedBy = info.EncodedBy();
    f.originalArtist = info.OriginalArtist();
    return f;
}

void ApplyTagFieldTexts(const TagFieldTexts& f, AudioInformation2& info)
{
    info.SetTitle(f.title);
    info.SetArtist(f.artist);
    info.SetAlbum(f.album);
    info.SetGenre(f.genre);
    info.SetCopyright(f.copyright);
    info.SetComment(f.comment);
    if (const auto year = YearOrTrackOf(f.year))
        info.SetYear(*year);
    if (const auto track = YearOrTrackOf(f.track))
        info.SetTrack(*track);
    info.SetURL(f.url);
    info.SetComposer(f.composer);
    info.SetEncodedBy(f.encodedBy);
    info.SetGenreText(f.genreText);
    info.SetOriginalArtist(f.originalArtist);
}

QString GenreTextAfterChoice(const QString& genreText, int oldIndex, int newIndex)
{
    // Text the user typed themselves (not empty and not the old genre's name) is kept; example:
    // "Synthwave" stays when the list moves from 17 to 18.
    if (!genreText.isEmpty() && genreText != AudioInformation2::GenreName(oldIndex))
        return genreText;
    return AudioInformation2::GenreName(newIndex);
}

QStringList FormatFactTexts(const AudioInformation2& info)
{
    return {info.FormatString(),
            QString::number(info.Frequency()) + QStringLiteral(" Hz"),
            QString::number(info.Bitrate()) + QStringLiteral(" bps"),
            QString::number(info.Duration()) + QStringLiteral(" ms"),
            QString::number(info.Channels()),
            QString::number(info.Samples()),
            QString::number(info.Size()),
            QString::number(info.BitsPerSample()),
            QString::number(info.FormatTag())};
}

bool UpdateRefused(const QString& path, int lastPlayItem, int rowCount, const QString& lastRowPath,
                   const QString& lastStartedPath)
{
    // The path last opened wins even after rows moved, so this check comes before the row-based
    // ones.
    if (!lastStartedPath.isEmpty() && path == lastStartedPath)
        return true;
    if (lastPlayItem < 1)
        return false;
    // Example: lastPlayItem 9 with 5 rows refuses every path, since that row is gone and cannot be
    // checked.
    return lastPlayItem > rowCount || path == lastRowPath;
}

QString RetitledRowText(const QString& oldText, const QString& artist, const QString& title)
{
    const qsizetype stop = oldText.indexOf(QLatin1Char('.'));
    // "7.Old Title" gives "7." and then "7.A - T"; text with no full stop loses its head and
    // becomes "A - T".
    const QString head = stop < 0 ? QString() : oldText.left(stop + 1);
    return head + artist + QStringLiteral(" - ") + title;
}

int16_t PreviousRow(int16_t row, int rowCount)
{
    const int previous = row - 1;
    // Example: row 1 of 5 steps back to 5.
    return static_cast<int16_t>(previous < 1 ? rowCount : previous);
}

int16_t NextRow(int16_t row, int rowCount)
{
    const int next = row + 1;
    // Example: row 5 of 5 steps on to 1.
    return static_cast<int16_t>(next > rowCount ? 1 : next);
}
