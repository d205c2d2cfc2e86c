#include "LocalAlbumFile.h"

#include "platform/files/OwnedTemporaries.h"
#include "platform/files/SafeReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>


namespace {

constexpr qint64 kMaxFileBytes = 8 << 20;
constexpr int kMaxTracks = 99;

// QSettings reads nearly anything as INI; a file we would rewrite must first
// look like one: UTF-8 text of sections, keys with values, and comments.
// unopenable: the text for a file that cannot be opened, worded for what the
// caller was doing (reading it, or saving into it).
QString CheckIniText(const QString& path, const QString& unopenable)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (file.size() > kMaxFileBytes)
        return "The album file is too large: " + path;
    if (!file.open(QIODevice::ReadOnly))
        return unopenable + path;
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError() || bytes.contains('\0'))
        return "The album file is not text: " + path;
    int lineNo = 0;
    for (const QString& raw : text.split('\n')) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        // A key of nobody's ("=x") is a foreign line, not damage: the
        // sections around it stay readable.
        if ((line.startsWith('[') && line.endsWith(']')) || line.contains('='))
            continue;
        return QStringLiteral("The album file is damaged at line %1: %2").arg(lineNo).arg(path);
    }
    return {};
}

QString Cut(const QString& text)
{
    return text.left(kMaxAlbumTextLength);
}

// The album as reading it back gives it.
AlbumInfo AsRead(const AlbumInfo& info)
{
    AlbumInfo read{Cut(info.artist), Cut(info.album), Cut(info.genre), info.year, {}};
    for (const QString& title : info.titles.mid(0, kMaxTracks))
        read.titles << Cut(title);
    return read;
}

// A key of the old file that QSettings would not write back as it read it
// (a key of no name, such as "/", or a value it could not read) is left
// out: written, it would become a line of no key.
bool CopiedAsItStands(const QString& key, const QVariant& value)
{
    return value.isValid() && !key.split(QLatin1Char('/'), Qt::SkipEmptyParts).isEmpty();
}

}

LocalAlbumResult ReadLocalAlbum(const QString& path, const QString& discId, AlbumInfo& info, QString& error)
{
    info = {};
    if (path.isEmpty() || !QFileInfo::exists(path))
        return LocalAlbumResult::Missing;
    error = CheckIniText(path, QStringLiteral("The album file cannot be read: "));
    if (!error.isEmpty())
        return LocalAlbumResult::Damaged;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        error = "The album file is damaged: " + path;
        return LocalAlbumResult::Damaged;
    }
    if (!ini.childGroups().contains(discId))
        return LocalAlbumResult::Missing;
    ini.beginGroup(discId);
    info.artist = Cut(ini.value("Artist").toString());
    info.album = Cut(ini.value("Album").toString());
    info.genre = Cut(ini.value("Genre").toString());
    info.year = ini.value("Year").toInt();
    const int tracks = std::clamp(ini.value("Tracks").toInt(), 0, kMaxTracks);
    for (int i = 1; i <= tracks; ++i)
        info.titles << Cut(ini.value(QStringLiteral("Track%1").arg(i)).toString());
    return LocalAlbumResult::Found;
}

bool SaveLocalAlbum(const QString& path, const QString& discId, const AlbumInfo& info, QString& error)
{
    error = CheckIniText(path, QStringLiteral("Cannot write the album file: "));
    if (!error.isEmpty())
        return false;
    // Everything of the old file, with this disc's section replaced, is
    // written by QSettings in a work folder of ours (where its lock file and
    // save copy stay out of the program folder), then replaces the old file
    // through a marked copy beside it.
    const OwnedWorkFolder work(OpenPrivateWorkFolder(), QStringLiteral("album"));
    if (!work.isValid()) {
        error = "Cannot write beside the album file: " + path;
        return false;
    }
    const QString built = work.filePath(QStringLiteral("album.ini"));
    {
        QSettings out(built, QSettings::IniFormat);
        if (QFileInfo::exists(path)) {
            QSettings in(path, QSettings::IniFormat);
            for (const QString& key : in.allKeys())
                if (const QVariant value = in.value(key); CopiedAsItStands(key, value))
                    out.setValue(key, value);
        }
        out.remove(discId);
        out.beginGroup(discId);
        out.setValue("Artist", info.artist);
        out.setValue("Album", info.album);
        out.setValue("Genre", info.genre);
        out.setValue("Year", info.year);
        out.setValue("Tracks", int(info.titles.size()));
        for (int i = 0; i < info.titles.size(); ++i)
            out.setValue(QStringLiteral("Track%1").arg(i + 1), info.titles[i]);
        out.endGroup();
        out.sync();
        if (out.status() != QSettings::NoError) {
            error = "Cannot write the album file: " + path;
            return false;
        }
    }
    // A save counts only when the album reads back from what would replace
    // the file.
    AlbumInfo back;
    QString unread;
    if (ReadLocalAlbum(built, discId, back, unread) != LocalAlbumResult::Found || back != AsRead(info)) {
        error = "Cannot write the album file: " + path;
        return false;
    }
    QFile made(built);
    if (!made.open(QIODevice::ReadOnly) || made.size() > kMaxFileBytes || !ReplaceFileSafely(path, made.readAll())) {
        error = "Cannot write the album file: " + path;
        return false;
    }
    return true;
}
