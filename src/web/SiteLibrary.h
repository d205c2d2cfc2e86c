#pragma once
// The music web-site library WebSiteLib/Mp3sitesn.lib and its text source
// WebSiteLib/Mp3sites.txt, as plain functions over bytes. This module alone
// knows the library's layout; SiteLibraryFiles reads and replaces the files.
//
// Library, little-endian: a 100-byte header whose first 4 bytes hold the
// signed SiteCount, then site record k (800 bytes) at 100 + (k - 1) * 800.
// Text fields are UTF-8, left-aligned, with the end mark "\\" and blanks to
// the field's width; a value is cut so that its mark always fits.
//
// Text source: lines (CRLF, LF or CR) whose first two characters are a
// marker: "##" the site's name, "**" its address, "((" its introduction,
// which completes the site. Other lines are skipped.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace SiteLayout {
struct Field {
    qsizetype offset;
    qsizetype width;
};
constexpr qsizetype HeaderSize = 100;
constexpr Field Count{0, 4};
constexpr qsizetype RecordSize = 800;
// Inside a record; the bytes between the fields are not used.
constexpr Field Name{0, 60};
constexpr Field Index{100, 5};
constexpr Field Url{105, 145};
constexpr Field Intro{250, 500};
constexpr Field RN{770, 4};
inline constexpr char EndMark[] = "\\\\";

// The index holds three digits.
constexpr int MaxSites = 999;
// The most records a library is read for, and the most bytes of a text
// source converted: far beyond any real library, small enough to stay quick.
constexpr int MaxReadRecords = 9999;
constexpr qsizetype MaxSourceBytes = 4 * 1024 * 1024;

constexpr qsizetype RecordOffset(int32_t k) { return HeaderSize + qsizetype(k - 1) * RecordSize; }
}

struct SiteRecord {
    QString Name;
    QString Index;
    QString Url;
    QString Intro;
    int32_t RN = 0;
};

// Reads a text field: trailing blanks and NULs trimmed, one end mark dropped.
QString TrimAtBackslash(QByteArrayView field);

// SiteCount as the bytes hold it, clamped to the records that are really
// there (and to MaxReadRecords); a negative count or a short file gives 0.
int32_t SiteCountOf(QByteArrayView library);
// Record k, for k from 1 to SiteCountOf(library); nothing for another k.
std::optional<SiteRecord> ReadSiteRecord(QByteArrayView library, int32_t k);
// Records 1 to SiteCountOf(library), in record order.
QList<SiteRecord> ReadSites(QByteArrayView library);

// The library with record k's Index set to text and the end mark (cut or
// blank-padded to its five bytes); every other byte as it was. Nothing when
// record k is not counted.
std::optional<QByteArray> WithSiteIndex(QByteArrayView library, int32_t k, const QString& text);

// The conversion: the text source read into records 1, 2, ... written over
// the old library's bytes. The working record is not cleared between sites,
// so a site without its own name or address takes that of the site before;
// records behind the new count stay uncounted. At most MaxSites sites.
// The source is UTF-8, or Windows-1252 when it is not valid UTF-8; lines
// shorter than two characters are skipped.
QByteArray ConvertSiteSource(QByteArrayView oldLibrary, QByteArrayView source);

// What the window shows of a record.
QString SiteIndexText(const SiteRecord& site);        // the first three characters of Index
QString SiteIntroText(const SiteRecord& site);        // Intro, cut to 100 characters and "..."
QString SiteNumberText(int32_t rn);                   // RN, "0"-padded to three digits
QString SiteIntroductionText(const SiteRecord& site); // Intro, "..." added unless it ends with "."
