/*
 * Builds the tag set for one ripped track and writes it through a shared AudioInformation2.
 * RipGenreIndex maps the typed genre onto the tag component's numbered genre list. ApplyRipTags
 * sets each field it handles, and WriteRipTags applies those fields and then saves. The two text
 * helpers format the events-list rows for failed saves.
 */
#include "ripper/RipTags.h"

#include "common/records/AppGlobals.h"
#include "common/records/WebAddresses.h"
#include "platform/audio/AudioInformation2.h"

namespace {

constexpr int kLastGenre = 147;

// Used for both the comment (after "Ripped by ") and the encoded-by field, so both carry the same
// name, version, space and build number.
QString Credits()
{
    return QStringLiteral("Tunemill ") + AppVersion + QLatin1Char(' ') + QString::number(AppBuild);
}

}

int RipGenreIndex(const QString& genre)
{
    if (genre.isEmpty())
        return -1;
    for (int n = 0; n <= kLastGenre; ++n)
        if (AudioInformation2::GenreName(n) == genre)
            return n;
    return -1;
}

void ApplyRipTags(AudioInformation2& info, const RipTagValues& values)
{
    info.SetTitle(values.title);
    info.SetArtist(values.artist);
    info.SetAlbum(values.album);
    // Both the index and the raw text are set, so a typed genre that is not in the list still
    // reaches the text field while the index is -1.
    info.SetGenre(RipGenreIndex(values.genre));
    info.SetGenreText(values.genre);
    info.SetComment(QStringLiteral("Ripped by ") + Credits());
    info.SetTrack(values.ordinal);
    info.SetURL(ProductWebAddress());
    info.SetCopyright(QString());
    info.SetComposer(QStringLiteral("Unknown"));
    info.SetEncodedBy(Credits());
    info.SetOriginalArtist(QStringLiteral("Unknown"));
}

bool WriteRipTags(AudioInformation2& info, const RipTagValues& values, const QString& file)
{
    ApplyRipTags(info, values);
    return info.SaveToFile(file);
}

QString TagsNotWrittenText(const QString& file)
{
    return QStringLiteral("Tags not written into '") + file + QLatin1Char('\'');
}

QString TagsFailedText(const QString& file, const QString& cause)
{
    return QStringLiteral("Writing the tags of '") + file + QStringLiteral("' failed: ") + cause;
}
