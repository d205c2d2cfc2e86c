// The BIN of an analysis is written on a thread of its own: a disk that
// fills up under it ends the analysis with the writer's error instead of
// leaving the decoder waiting for room, and nothing of the image stays.

#include "platform/cd/device/CdDisc.h"
#include "platform/cd/write/BurnAnalysis.h"
#include "platform/cd/write/CdWriterErrors.h"
#include "platform/cd/write/DiscLayout.h"

#include "support/BurnFixture.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}

TEST(BurnAnalysisTest, TheBinIsWholeOrTheAnalysisFailsAndLeavesNothing)
{
    QTemporaryDir tracks;
    QTemporaryDir temp;
    // Two 30-second tracks: the BIN passes many chunks of the writer.
    const QStringList paths{tracks.filePath("one.wav"), tracks.filePath("two.wav")};
    const QByteArray one = WriteCounterWav(paths[0], 0, 30 * 44100);
    const QByteArray two = WriteCounterWav(paths[1], 7, 30 * 44100);

    {
        BurnAnalysis whole = AnalyseTracks(paths, {}, DiscLayout::TrackAtOnce, temp.path(), [](int) {},
                                           [] { return false; });
        ASSERT_EQ(whole.result.code, 0) << whole.result.text.toStdString();
        QFile bin(whole.image.binPath);
        ASSERT_TRUE(bin.open(QIODevice::ReadOnly));
        const QByteArray bytes = bin.readAll();
        const qsizetype gap = qsizetype(DiscLayout::PregapSectors) * kCdSectorBytes;
        const qsizetype firstEnd = qsizetype(whole.image.tracks[0].sectors) * kCdSectorBytes;
        EXPECT_EQ(bytes.size(), firstEnd + gap + qsizetype(whole.image.tracks[1].sectors) * kCdSectorBytes);
        EXPECT_EQ(bytes.left(one.size()), one);
        EXPECT_EQ(bytes.mid(firstEnd + gap, two.size()), two);
    }
    EXPECT_TRUE(Entries(temp.path()).isEmpty());

    for (const rlim_t room : {rlim_t(0), rlim_t(3 << 20)}) {
        FileSizeLimit limit(room);
        BurnAnalysis full = AnalyseTracks(paths, {}, DiscLayout::TrackAtOnce, temp.path(), [](int) {},
                                          [] { return false; });
        EXPECT_EQ(full.result.code, CdWriterError::NoTempSpace) << room;
        EXPECT_TRUE(full.result.text.startsWith("Cannot write")) << full.result.text.toStdString();
        EXPECT_FALSE(full.folder);
        EXPECT_TRUE(Entries(temp.path()).isEmpty()) << Entries(temp.path()).join(", ").toStdString();
    }
}
