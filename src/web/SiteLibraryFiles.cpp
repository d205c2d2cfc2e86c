/*
 * The file side of the site library: paths under the program folder, size-limited reads and saves
 * through ReplaceFileSafely once the folder exists. Every change reads the whole current library,
 * changes it with the SiteLibrary functions and saves it whole. ProvideBuiltInSites seeds the text
 * source from the built-in resource and converts it, but only while no library file exists.
 */
#include "web/SiteLibraryFiles.h"

#include "common/records/AppGlobals.h"
#include "platform/files/SafeReplace.h"
#include "web/SiteLibrary.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace {

// A Qt resource path, built into the program.
const QString BuiltInSource = QStringLiteral(":/sites/Mp3sites.txt");

// At most limit bytes of a file; 0 reads it whole.
std::optional<QByteArray> readFile(const QString& path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // file.read stops at the file's end, so a shorter file is read whole.
    return limit > 0 ? file.read(limit) : file.readAll();
}

// The whole library, for a rewrite that must keep every byte it does not change.
QByteArray wholeLibrary()
{
    // A missing or unreadable library counts as empty, so a conversion starts from a blank header.
    return readFile(SiteLibraryPath(), 0).value_or(QByteArray());
}

}

QString SiteLibraryFolder()
{
    return AppFile(QStringLiteral("WebSiteLib"));
}

QString SiteLibraryPath()
{
    return SiteLibraryFolder() + QStringLiteral("/Mp3sitesn.lib");
}

QString SiteSourcePath()
{
    return SiteLibraryFolder() + QStringLiteral("/Mp3sites.txt");
}

QByteArray ReadSiteLibrary()
{
    // RecordOffset(10000) = 100 + 9999 x 800 = 7,999,300 bytes: the header and 9999 records.
    constexpr qint64 limit = SiteLayout::RecordOffset(SiteLayout::MaxReadRecords + 1);
    return readFile(SiteLibraryPath(), limit).value_or(QByteArray());
}

bool SaveSiteLibrary(const QByteArray& bytes)
{
    // The folder is made first, since the replacement cannot be written without it.
    return QDir().mkpath(SiteLibraryFolder()) && ReplaceFileSafely(SiteLibraryPath(), bytes);
}

bool SaveSiteIndex(int32_t k, const QString& text)
{
    // Read without a limit, so bytes behind the reader's limit survive the save.
    const std::optional<QByteArray> changed = WithSiteIndex(wholeLibrary(), k, text);
    return changed && SaveSiteLibrary(*changed);
}

bool ConvertSiteSourceFile()
{
    const std::optional<QByteArray> source = readFile(SiteSourcePath(), SiteLayout::MaxSourceBytes);
    if (!source)
        return false;
    return SaveSiteLibrary(ConvertSiteSource(wholeLibrary(), *source));
}

void ProvideBuiltInSites()
{
    // Returns when a library exists or the folder cannot be made.
    if (QFile::exists(SiteLibraryPath()) || !QDir().mkpath(SiteLibraryFolder()))
        return;
    // A source of the user's own is converted as it stands, never replaced.
    if (!QFile::exists(SiteSourcePath())) {
        const std::optional<QByteArray> builtIn = readFile(BuiltInSource, SiteLayout::MaxSourceBytes);
        if (!builtIn || !ReplaceFileSafely(SiteSourcePath(), *builtIn))
            return;
    }
    // The result is not checked; a failed conversion leaves no library, so the next call tries
    // again.
    ConvertSiteSourceFile();
}
