/*
 * Builds the input extension table from the type captions and uses it to decide which input rows a
 * file name gives. It also lists a folder's normal files, splits a name at its last full stop, and
 * formats the counters line. FillConvInExt must run before MatchesInputType or MatchingInputRows,
 * because until then every entry is empty and matches nothing.
 */
#include "converter/ConverterInputs.h"

#include "common/records/FileSafety.h"

#include <QDir>

std::array<QString, InputTypeCount> ConvInExt;

void FillConvInExt()
{
    // The loop stops one entry short, so type 10's extension is not built from its caption but is
    // set on its own below.
    for (int i = 0; i < InputTypeCount - 1; ++i)
        ConvInExt[i] = QLatin1Char('.') + QString::fromLatin1(InputTypeCaptions[i]);
    ConvInExt[InputTypeCount - 1] = QStringLiteral(".g721");
}

bool MatchesInputType(const QString& fileName, int type)
{
    const QString& ext = ConvInExt[type];
    // Both sides are lowered, so "SONG.MP3" matches ".mp3". An empty entry is refused outright
    // rather than matching every name.
    return !ext.isEmpty() && fileName.toLower().endsWith(ext.toLower());
}

int MatchingInputRows(const QString& fileName, const std::array<bool, InputTypeCount>& checked)
{
    int rows = 0;
    for (int i = 0; i < InputTypeCount; ++i)
        if (checked[i] && MatchesInputType(fileName, i))
            ++rows;
    return rows;
}

QStringList FolderFileList(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    QStringList names;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (IsNormalFile(dir.filePath(name)))
            names.append(name);
    return names;
}

void GetFileHead(const QString& inFile, QString& FileHead, QString& FileTile)
{
    // The last full stop is used, so "a.b.wav" gives head "a.b" and tile "wav". A name without one
    // leaves both outputs untouched.
    const qsizetype stop = inFile.lastIndexOf(QLatin1Char('.'));
    if (stop < 0)
        return;
    FileHead = inFile.left(stop);
    FileTile = inFile.mid(stop + 1);
}

QString CountersLine(int32_t created, int32_t converted, int32_t total)
{
    // The plural needs a count above 1, so 0 reads "0 File Created/". For example, created 1,
    // converted 3, total 3 gives "1 File Created/3 Files Converted(Total 3)".
    return QString::number(created) + (created > 1 ? QStringLiteral(" Files Created/") : QStringLiteral(" File Created/"))
           + QString::number(converted)
           + (converted > 1 ? QStringLiteral(" Files Converted") : QStringLiteral(" File Converted"))
           + QStringLiteral("(Total ") + QString::number(total) + QLatin1Char(')');
}
