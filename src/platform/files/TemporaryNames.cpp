/*
 * Builds and recognises the marked names of this program's temporaries. A fresh mark of this
 * process is appended to a name, which is cut to fit. One anchored pattern decides whether a name
 * is marked and whose it is. The two forms differ only by the leading dot.
 */
#include "platform/files/TemporaryNames.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <unistd.h>

namespace {

// The usual file name limit, counted in bytes after encoding, not in characters.
constexpr qsizetype kNameBytes = 255;

// ".tm<pid>-" and six letters or digits end both forms; the whole name is
// matched, and a name may hold any byte (a line feed too).
const QRegularExpression& MarkedName()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("(.+)\\.tm([1-9][0-9]{0,9})-[A-Za-z0-9]{6}")),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

QString RandomMark()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString mark = QStringLiteral(".tm%1-").arg(qint64(::getpid()));
    for (int i = 0; i < 6; ++i)
        mark += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return mark;
}

}

qint64 OwnerOfTemporary(const QString& fileName)
{
    const QRegularExpressionMatch match = MarkedName().match(fileName);
    // Capture 2 is the pid digits. The pattern forbids a leading zero, so a match never yields 0,
    // which is kept for unmarked names.
    return match.hasMatch() ? match.captured(2).toLongLong() : 0;
}

bool IsTemporaryCopyName(const QString& fileName)
{
    return fileName.startsWith(QLatin1Char('.')) && OwnerOfTemporary(fileName) != 0;
}

bool IsWorkFolderName(const QString& fileName)
{
    return !fileName.startsWith(QLatin1Char('.')) && OwnerOfTemporary(fileName) != 0;
}

QByteArray MarkedNameFor(QString name)
{
    const QString mark = RandomMark();
    while (!name.isEmpty() && QFile::encodeName(name + mark).size() > kNameBytes)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    return QFile::encodeName(name + mark);
}
