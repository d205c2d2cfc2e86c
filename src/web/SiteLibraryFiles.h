#pragma once
// The site library's files in the program folder: WebSiteLib/Mp3sitesn.lib
// and its text source WebSiteLib/Mp3sites.txt. Each call opens, works and
// closes; nothing stays open. Every change replaces the library whole.

#include <QByteArray>
#include <QString>

QString SiteLibraryFolder();
QString SiteLibraryPath();
QString SiteSourcePath();

// The library's bytes, as far as a reader looks (header and the most records
// read); empty when the file is missing or unreadable.
QByteArray ReadSiteLibrary();
// Replaces the library through a complete temporary copy; false, and the old
// file as it was, on failure.
bool SaveSiteLibrary(const QByteArray& bytes);

// Sets the index of record k (see WithSiteIndex) and saves; false when record
// k is not in the library or the save failed.
bool SaveSiteIndex(int32_t k, const QString& text);

// Converts the text source into the library, over the old library's bytes.
// A missing or unreadable source leaves the library as it was (false).
bool ConvertSiteSourceFile();

// Before the library is first shown: when it is missing, the built-in site
// list becomes the text source (unless one is there already) and is
// converted. An existing library, even an empty one, is left alone.
void ProvideBuiltInSites();
