/*
 * Divides path text at its last slash and tells audio files apart. IsAudioFile first requires
 * IsNormalFile, then looks up the lower-cased final extension in the shared list.
 */
#include "common/records/Paths.h"

#include "common/records/FileSafety.h"

void SplitPath(const QString& fullName, QString& folder, QString& fileName)
{
    const qsizetype slash = fullName.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        folder = fullName.left(slash + 1);
        fileName = fullName.mid(slash + 1);
    }
    // This runs even when no slash was found, so a caller's folder "music" becomes "music/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
}

const QStringList& AudioExtensions()
{
    static const QStringList extensions = {
        ".wav", ".mp3", ".mp2", ".mp1", ".mpeg", ".vox", ".raw", ".pcm", ".gsm",
        ".adpcm", ".g726", ".g721", ".g723", ".ogg", ".wma", ".mpc", ".mp+", ".dss",
    };
    return extensions;
}

bool IsAudioFile(const QString& name)
{
    if (!IsNormalFile(name))
        return false;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    // mid(dot) keeps the full stop, matching the list's form: "Song.MP3" gives ".mp3".
    return AudioExtensions().contains(name.mid(dot).toLower());
}
