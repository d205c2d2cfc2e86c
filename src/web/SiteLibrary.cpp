/*
 * Reads and writes the site library as byte arrays by the SiteLayout offsets. The counter sits at
 * the head of the header and the records follow it, holding fixed-width text fields and a number.
 * Readers clamp the counter to the records actually present, so short or damaged bytes give fewer
 * sites instead of reads past the end. Writers return a changed copy and leave storage to the
 * caller. ConvertSiteSource parses the marked text source into records written over an old
 * library, and the display helpers format single fields.
 */
#include "web/SiteLibrary.h"

#include "common/records/StoredText.h"

#include <QtEndian>

#include <algorithm>

namespace {

using namespace SiteLayout;

// EndMark's two characters without its terminating NUL.
constexpr QByteArrayView Mark{EndMark, 2};
constexpr int IntroCut = 100;

int32_t readInt32(QByteArrayView bytes, qsizetype offset)
{
    // The caller keeps offset + 4 within bytes.
    return qFromLittleEndian<qint32>(bytes.data() + offset);
}

void writeInt32(QByteArray& bytes, qsizetype offset, int32_t value)
{
    qToLittleEndian<qint32>(value, bytes.data() + offset);
}

void putField(QByteArray& record, const Field& field, const QString& value)
{
    // Exactly field.width bytes are replaced, so the record keeps its 800-byte size.
    record.replace(field.offset, field.width, EncodeFixedField(value, field.width, Mark));
}

QString fieldOf(QByteArrayView record, const Field& field)
{
    return TrimAtBackslash(record.sliced(field.offset, field.width));
}

// Makes bytes at least size long, the new bytes zero.
void growTo(QByteArray& bytes, qsizetype size)
{
    if (bytes.size() < size)
        bytes.append(size - bytes.size(), '\0');
}

QStringList sourceLines(QByteArrayView source)
{
    // Cut to MaxSourceBytes before decoding; the byte order mark is then dropped.
    QString text = DecodeStoredText(source.first(std::min(source.size(), MaxSourceBytes)));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CRLF goes first, so it becomes one break and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

}

QString TrimAtBackslash(QByteArrayView field)
{
    return DecodeFixedField(field, Mark);
}

int32_t SiteCountOf(QByteArrayView library)
{
    if (library.size() < HeaderSize)
        return 0;
    // 100 + 2 x 800 + 500 bytes hold two whole records; the partial third is not counted.
    const qsizetype held = std::min<qsizetype>((library.size() - HeaderSize) / RecordSize, MaxReadRecords);
    return int32_t(std::clamp<qsizetype>(readInt32(library, Count.offset), 0, held));
}

std::optional<SiteRecord> ReadSiteRecord(QByteArrayView library, int32_t k)
{
    if (k < 1 || k > SiteCountOf(library))
        return std::nullopt;
    // k is at most the counted records, so the slice lies wholly within the bytes.
    const QByteArrayView record = library.sliced(RecordOffset(k), RecordSize);
    SiteRecord site;
    site.Name = fieldOf(record, Name);
    site.Index = fieldOf(record, Index);
    site.Url = fieldOf(record, Url);
    site.Intro = fieldOf(record, Intro);
    site.RN = readInt32(record, RN.offset);
    return site;
}

QList<SiteRecord> ReadSites(QByteArrayView library)
{
    QList<SiteRecord> sites;
    const int32_t count = SiteCountOf(library);
    sites.reserve(count);
    for (int32_t k = 1; k <= count; ++k)
        sites.append(*ReadSiteRecord(library, k));
    return sites;
}

std::optional<QByteArray> WithSiteIndex(QByteArrayView library, int32_t k, const QString& text)
{
    if (k < 1 || k > SiteCountOf(library))
        return std::nullopt;
    // A copy: only the five Index bytes of record k differ from library.
    QByteArray bytes = library.toByteArray();
    bytes.replace(RecordOffset(k) + Index.offset, Index.width, EncodeFixedField(text, Index.width, Mark));
    return bytes;
}

QByteArray ConvertSiteSource(QByteArrayView oldLibrary, QByteArrayView source)
{
    QByteArray library = oldLibrary.toByteArray();
    // Even an empty old library gets a full header, so the counter can be written at the end.
    growTo(library, HeaderSize);
    // Zeroed once only; fields carry over from site to site.
    QByteArray working(RecordSize, '\0');
    int32_t counter = 0;
    for (const QString& line : sourceLines(source)) {
        if (line.size() < 2)
            continue;
        const QStringView marker = QStringView(line).first(2);
        QString value = line.mid(2);
        if (marker == u"##") {
            // Only the name's first letter is raised to upper case.
            if (!value.isEmpty())
                value[0] = value[0].toUpper();
            putField(working, Name, value);
        } else if (marker == u"**") {
            putField(working, Url, value);
        } else if (marker == u"((") {
            // A 1000th introduction ends the conversion; later lines are not read.
            if (counter == MaxSites)
                break;
            ++counter;
            putField(working, Intro, value);
            // Counter 1 gives "001".
            putField(working, Index, QStringLiteral("%1").arg(counter, 3, 10, QLatin1Char('0')));
            writeInt32(working, RN.offset, counter);
            // Grown only to the end of this record; old records beyond it stay in the bytes.
            growTo(library, RecordOffset(counter) + RecordSize);
            library.replace(RecordOffset(counter), RecordSize, working);
        }
    }
    // The count is written last, after every record is in place.
    writeInt32(library, Count.offset, counter);
    return library;
}

QString SiteIndexText(const SiteRecord& site)
{
    return site.Index.left(3);
}

QString SiteIntroText(const SiteRecord& site)
{
    if (site.Intro.size() <= IntroCut)
        return site.Intro;
    // A 150-character intro gives its first 100 characters and "...", 103 in all.
    return site.Intro.left(IntroCut) + QStringLiteral("...");
}

QString SiteNumberText(int32_t rn)
{
    // 7 gives "007"; 1234 stays "1234", since the width is a minimum.
    return QStringLiteral("%1").arg(rn, 3, 10, QLatin1Char('0'));
}

QString SiteIntroductionText(const SiteRecord& site)
{
    if (site.Intro.endsWith(QLatin1Char('.')))
        return site.Intro;
    return site.Intro + QStringLiteral("...");
}
