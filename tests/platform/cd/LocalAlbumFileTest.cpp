// The local album file: a save counts only when the album reads back, and
// lines the file holds that are none of ours neither hide the entries
// around them nor lose the album saved beside them.

#include "platform/cd/query/LocalAlbumFile.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>


TEST(LocalAlbumFileTest, AnAlbumSavedBesideForeignLinesReadsBack)
{
    const AlbumInfo album{QStringLiteral("The Counters"), QStringLiteral("Sectors"), QStringLiteral("Rock"), 1999,
                          {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}};
    struct Case {
        const char* what;
        QByteArray before;
    };
    const Case cases[] = {
        {"a stray key after a comment", ";'\n/=Z\n"},
        {"a stray key between two discs' sections",
         "[0a0b0c0d]\nArtist=Old\nTracks=1\nTrack1=Old One\n;'\n/=Z\n[0e0f1011]\nArtist=Other\nTracks=0\n"},
        {"keys before any section", "Artist=Nobody\n=\nZ=/\n"},
        {"a line of no key that an older save wrote",
         "[General]\n=@Invalid()\n\n[0a0b0c0d]\nArtist=Old\nTracks=1\nTrack1=Old One\n[0e0f1011]\nArtist=Other\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = HomeFile(QStringLiteral("cdgrabber.ini"));
        ASSERT_TRUE(WriteWholeFile(path, c.before));
        QString error;
        const bool saved = SaveLocalAlbum(path, QStringLiteral("0e003c03"), album, error);
        ASSERT_TRUE(saved) << error.toStdString();
        AlbumInfo read;
        ASSERT_EQ(ReadLocalAlbum(path, QStringLiteral("0e003c03"), read, error), LocalAlbumResult::Found)
            << error.toStdString();
        EXPECT_EQ(read.artist, album.artist);
        EXPECT_EQ(read.titles, album.titles);
        // The entries around the stray line are read as before the save.
        if (c.before.contains("[0a0b0c0d]")) {
            ASSERT_EQ(ReadLocalAlbum(path, QStringLiteral("0a0b0c0d"), read, error), LocalAlbumResult::Found);
            EXPECT_EQ(read.titles, QStringList{QStringLiteral("Old One")});
            ASSERT_EQ(ReadLocalAlbum(path, QStringLiteral("0e0f1011"), read, error), LocalAlbumResult::Found);
            EXPECT_EQ(read.artist, QStringLiteral("Other"));
        }
    }
}
