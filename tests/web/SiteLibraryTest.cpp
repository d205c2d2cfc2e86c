// The site library's bytes: the conversion from the text source, the field
// rules, the count check and the texts the window shows.

#include "support/QtPrinters.h"
#include "web/SiteLibrary.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

// A field as the library stores it: text, then blanks to width.
QByteArray padded(const QByteArray& text, int width)
{
    // Callers keep text no longer than width, so the blanks fill the field to exactly width bytes.
    return text + QByteArray(width - text.size(), ' ');
}

QByteArray int32Bytes(int32_t value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

// One record written out by hand, offset by offset.
QByteArray handRecord(const QByteArray& name, const QByteArray& index, const QByteArray& url,
                      const QByteArray& intro, int32_t rn)
{
    QByteArray r;
    // Offsets: name 60 bytes at 0, 40 zeros, index 5 at 100, address 145 at 105, introduction 500
    // at 250, 20 zeros, RN at 770, 26 zeros: 800 bytes. Each text ends with two backslashes inside
    // its width.
    r += padded(name + "\\\\", 60);
    r += QByteArray(40, '\0');
    r += padded(index + "\\\\", 5);
    r += padded(url + "\\\\", 145);
    r += padded(intro + "\\\\", 500);
    r += QByteArray(20, '\0');
    r += int32Bytes(rn);
    r += QByteArray(26, '\0');
    return r;
}

const QByteArray TwoSites =
    "##first site\r\n**http://one.example/Path\r\n((Intro one.\r\n"
    "some other line\r\n##second\r\n((Intro two\r\n";

QByteArray twoSiteLibrary()
{
    // A 100-byte header, its first four bytes the count, then two 800-byte records: 1700 bytes.
    // Names start with a capital, indexes count from 001, and the second site, without a "**"
    // line, takes the first one's address.
    return int32Bytes(2) + QByteArray(96, '\0')
           + handRecord("First site", "001", "http://one.example/Path", "Intro one.", 1)
           + handRecord("Second", "002", "http://one.example/Path", "Intro two", 2);
}

}

TEST(SiteLibraryTest, ConversionWritesTheExactRecordsAndInheritsTheAddress)
{
    // An empty old library: 100 + 2 × 800 = 1700 bytes; the line without a marker is ignored.
    const QByteArray library = ConvertSiteSource({}, TwoSites);
    ASSERT_EQ(library.size(), 1700);
    EXPECT_EQ(library, twoSiteLibrary());

    // Every kind of line end gives the same bytes.
    QByteArray lf = TwoSites, cr = TwoSites;
    lf.replace("\r\n", "\n");
    cr.replace("\r\n", "\r");
    EXPECT_EQ(ConvertSiteSource({}, lf), library);
    EXPECT_EQ(ConvertSiteSource({}, cr), library);

    const QList<SiteRecord> sites = ReadSites(library);
    ASSERT_EQ(sites.size(), 2);
    EXPECT_EQ(sites[1].Name, "Second");
    EXPECT_EQ(sites[1].Url, "http://one.example/Path");
    EXPECT_EQ(sites[1].RN, 2);
}

TEST(SiteLibraryTest, ConversionOverAnOldLibraryKeepsWhatItDoesNotWrite)
{
    // Three records and header bytes of an older library.
    QByteArray old = ConvertSiteSource({}, "##a\n**a.example\n((A\n##b\n((B\n##c\n((C\n");
    // "keep" lies in the header's unused zero bytes, which a conversion does not rewrite.
    old.replace(10, 4, "keep");
    // The old third record starts at 100 + 2 × 800 = 1700.
    const QByteArray third = old.mid(100 + 2 * 800, 800);
    const QByteArray library = ConvertSiteSource(old, TwoSites);
    // Two new records replace the first two; the old third stays in place, so the size is still
    // 2500 while the count says 2.
    EXPECT_EQ(library.size(), 2500);
    EXPECT_EQ(SiteCountOf(library), 2);
    EXPECT_EQ(library.mid(10, 4), "keep");
    EXPECT_EQ(library.mid(100, 1600), twoSiteLibrary().mid(100));
    EXPECT_EQ(library.mid(1700), third);
}

TEST(SiteLibraryTest, ConversionOfOddSources)
{
    struct Case {
        const char* what;
        QByteArray source;
        int32_t count;
        QString firstName;
    };
    // Each case gives the count, the first record's name, and so the size 100 + 800 × count.
    const Case cases[] = {
        {"empty lines and one-character lines are skipped", "\n#\n\r\n##x\n(\n((i\n", 1, "X"},
        {"a name line with nothing after its marker", "##\n((i\n", 1, ""},
        {"no introduction line: no site", "##a\n**b\n", 0, ""},
        {"a byte-order mark before the first marker", "\xEF\xBB\xBF##bom\n((i\n", 1, "Bom"},
        {"Windows-1252 when the text is not UTF-8", "##\xE9t\xE9\n((i\n", 1, QString::fromUtf8("Été")},
        {"UTF-8 names", "##\xC3\xA9t\xC3\xA9\n((i\n", 1, QString::fromUtf8("Été")},
        {"no line end at the end", "##last\n((i", 1, "Last"},
    };
    for (const Case& c : cases) {
        const QByteArray library = ConvertSiteSource({}, c.source);
        EXPECT_EQ(SiteCountOf(library), c.count) << c.what;
        if (c.count > 0)
            EXPECT_EQ(ReadSiteRecord(library, 1)->Name, c.firstName) << c.what;
        EXPECT_EQ(library.size(), 100 + 800 * c.count) << c.what;
    }

    // The index holds three digits: a thousandth site is not converted.
    QByteArray many;
    for (int i = 1; i <= 1001; ++i)
        many += "##s" + QByteArray::number(i) + "\n((i\n";
    // 1001 sources stop at 999 records: 100 + 800 × 999 bytes, the last indexed "999".
    const QByteArray library = ConvertSiteSource({}, many);
    EXPECT_EQ(SiteCountOf(library), 999);
    EXPECT_EQ(library.size(), 100 + 800 * 999);
    EXPECT_EQ(ReadSiteRecord(library, 999)->Index, "999");
    EXPECT_EQ(ReadSiteRecord(library, 999)->Name, "S999");
}

TEST(SiteLibraryTest, TextFieldsKeepTheirEndMarkInsideTheirWidth)
{
    const QString name58(58, 'n');
    const QByteArray library = ConvertSiteSource(
        {}, "##" + name58.toUtf8() + "\n((i\n##" + name58.toUtf8() + "xy\n((i\n##back\\sl\\\\ash\\\n((i\n");
    // 58 characters fill the 60-byte name field with its two-backslash end mark; the first letter
    // is made a capital.
    EXPECT_EQ(ReadSiteRecord(library, 1)->Name, "N" + name58.mid(1));
    // 59 characters and more read back as their first 58.
    EXPECT_EQ(ReadSiteRecord(library, 2)->Name, "N" + name58.mid(1));
    // Record 2 starts at 900, its name's end mark at 958 and 959.
    EXPECT_EQ(library.mid(100 + 800 + 58, 2), "\\\\");
    // Backslashes inside a value read back.
    EXPECT_EQ(ReadSiteRecord(library, 3)->Name, "Back\\sl\\\\ash\\");
    EXPECT_EQ(TrimAtBackslash("plain"), "plain");
    // The end mark and the blanks and zeros after it are cut off; a text without a mark comes back
    // whole.
    EXPECT_EQ(TrimAtBackslash(QByteArray("ab\\\\  \0\0", 8)), "ab");
}

TEST(SiteLibraryTest, TheIndexEditWritesFiveBytesOfRecordKOnly)
{
    const QByteArray library = twoSiteLibrary();
    struct Case {
        QString typed;
        QByteArray stored;
        QString readBack;
    };
    const Case cases[] = {
        {"1234", "123\\\\", "123"},
        {"7", "7\\\\  ", "7"},
        {"", "\\\\   ", ""},
        {"000", "000\\\\", "000"},
    };
    for (const Case& c : cases) {
        const std::optional<QByteArray> edited = WithSiteIndex(library, 2, c.typed);
        ASSERT_TRUE(edited);
        // Record 2's index lies at 900 + 100 = 1000; "1234" keeps three digits, "7" and an empty
        // text are padded with blanks after the mark.
        EXPECT_EQ(edited->mid(900 + 100, 5), c.stored) << c.typed.toStdString();
        QByteArray others = *edited;
        // Putting the original five bytes back gives the original library, so nothing outside the
        // index changed.
        others.replace(900 + 100, 5, library.mid(900 + 100, 5));
        EXPECT_EQ(others, library);
        EXPECT_EQ(SiteIndexText(*ReadSiteRecord(*edited, 2)), c.readBack);
    }
    // k outside 1 to the count gives no library at all.
    for (const int32_t k : {0, -1, 3, 1234})
        EXPECT_FALSE(WithSiteIndex(library, k, "9")) << k;
}

TEST(SiteLibraryTest, TheCountIsCheckedAgainstTheRecordsHeld)
{
    const QByteArray two = twoSiteLibrary();
    struct Case {
        const char* what;
        QByteArray bytes;
        int32_t count;
    };
    // beyond claims a million records, negative -5, partial three with only 799 bytes of the
    // third.
    QByteArray beyond = two, negative = two, partial = two + QByteArray(799, 'x');
    beyond.replace(0, 4, int32Bytes(1000000));
    negative.replace(0, 4, int32Bytes(-5));
    partial.replace(0, 4, int32Bytes(3));
    // The count read is the stored one held down to the whole 800-byte records after the header,
    // and 0 when negative or the header is incomplete.
    const Case cases[] = {
        {"as written", two, 2},
        {"beyond the file", beyond, 2},
        {"negative", negative, 0},
        {"a record cut short", partial, 2},
        {"shorter than the header", two.left(99), 0},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SiteCountOf(c.bytes), c.count) << c.what;
        EXPECT_EQ(ReadSites(c.bytes).size(), c.count) << c.what;
        // The record after the last counted one is never read.
        EXPECT_FALSE(ReadSiteRecord(c.bytes, c.count + 1)) << c.what;
    }
}

TEST(SiteLibraryTest, TextsTheWindowShows)
{
    SiteRecord site;
    // Up to 100 characters show whole; 101 show as the first 100 and "...".
    site.Intro = QString(100, 'i');
    EXPECT_EQ(SiteIntroText(site), site.Intro);
    site.Intro = QString(101, 'i');
    EXPECT_EQ(SiteIntroText(site), QString(100, 'i') + "...");
    // Numbers show at least three digits, zero-padded; wider ones stay whole.
    EXPECT_EQ(SiteNumberText(7), "007");
    EXPECT_EQ(SiteNumberText(1234), "1234");
    site.Intro = "Ends with a full stop.";
    // "..." is added unless the introduction already ends with a full stop.
    EXPECT_EQ(SiteIntroductionText(site), "Ends with a full stop.");
    site.Intro = "Does not";
    EXPECT_EQ(SiteIntroductionText(site), "Does not...");
    site.Index = "12345";
    // The index shows its first three characters, as the field stores.
    EXPECT_EQ(SiteIndexText(site), "123");
}
