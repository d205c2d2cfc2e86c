#include "burner/TrackMeasures.h"
#include "support/BurnFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
// Replaces the file's bytes with text of the same length and puts its
// modification time back, so that only a decode could tell the change.
void SwapForTextUnseen(const QString& path)
{
    const QFileInfo before(path);
    ASSERT_TRUE(WriteWholeFile(path, QByteArray(before.size(), 'x')));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(before.lastModified(), QFileDevice::FileModificationTime));
}
}

TEST(TrackMeasuresTest, AFileIsDecodedAgainOnlyWhenItChangedOrWasDropped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("one.wav");
    WriteCounterWav(path, 0, 44100);
    const int64_t length = QFileInfo(path).size();
    TrackMeasures measures;
    EXPECT_EQ(measures.pcmBytes(path, length), 44100 * 4);
    measures.keepAskedOnly();

    // Unchanged to the eye: the earlier measure stands, nothing is decoded.
    SwapForTextUnseen(path);
    EXPECT_EQ(measures.pcmBytes(path, length), 44100 * 4);
    measures.keepAskedOnly();

    // Another length: measured afresh (text does not decode).
    ASSERT_TRUE(WriteWholeFile(path, "not audio"));
    EXPECT_EQ(measures.pcmBytes(path, 9), 0);
    measures.keepAskedOnly();

    // A listing without the file forgets it, however it looks later.
    WriteCounterWav(path, 0, 44100);
    EXPECT_EQ(measures.pcmBytes(path, length), 44100 * 4);
    measures.keepAskedOnly();
    measures.keepAskedOnly();
    SwapForTextUnseen(path);
    EXPECT_EQ(measures.pcmBytes(path, length), 0);
}
