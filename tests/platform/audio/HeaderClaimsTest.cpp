// Headers that claim more than their file holds: the probe stays quick and
// its length stays within what the file can be.

#include "AudioFixtures.h"

#include "platform/audio/AudioFile2.h"
#include "platform/audio/AudioInformation2.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <sndfile.h>

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The bytes this process has read so far, all its threads together.
qint64 BytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

struct Probed {
    int32_t duration = 0;
    int32_t length = 0;
    qint64 milliseconds = 0;
    qint64 bytesRead = 0;
};

// The two probes the playlist and the player make of a file.
Probed Probe(const QString& path)
{
    // A bound on the bytes read holds only when they could be counted.
    const qint64 readBefore = BytesReadSoFar();
    EXPECT_GE(readBefore, 0) << "/proc/self/io could not be read";
    QElapsedTimer clock;
    clock.start();
    Probed p;
    AudioInformation2 info;
    EXPECT_TRUE(info.LoadFromFile(path));
    p.duration = info.Duration();
    AudioFile2 file;
    EXPECT_EQ(file.OpenFile(path), 0);
    p.length = file.Length();
    p.milliseconds = clock.elapsed();
    const qint64 readAfter = BytesReadSoFar();
    EXPECT_GE(readAfter, 0) << "/proc/self/io could not be read";
    p.bytesRead = readAfter - readBefore;
    return p;
}

}

TEST(HeaderClaims, AnMp3FrameCountNoFileCouldHoldIsIgnored)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("xing.mp3");
    ASSERT_TRUE(WriteMp3(path, 44100, 2, 128, TestSignal(44100, 2, 44100)));
    QByteArray bytes = ReadBytes(path);
    const qsizetype tag = std::max(bytes.indexOf("Xing"), bytes.indexOf("Info"));
    ASSERT_GT(tag, 0);
    ASSERT_TRUE(qFromBigEndian<quint32>(bytes.constData() + tag + 4) & 1) << "the tag carries a frame count";
    qToBigEndian<quint32>(0xFFFFFFFFu, bytes.data() + tag + 8);
    ASSERT_TRUE(WriteBytes(path, bytes));

    const Probed p = Probe(path);
    EXPECT_NEAR(p.duration, 1000, 100);
    EXPECT_NEAR(p.length, 44100, 4410);
    // Quick, with room for a loaded machine.
    EXPECT_LT(p.milliseconds, 10000);
}

TEST(HeaderClaims, AWavDataChunkOfAboutFourGigabytesIsProbedAtOnce)
{
    // The data chunk claims 3.75 GiB of a sparse file of over 4 GiB: zeros
    // beyond it, where a chunk walk finds no chunks.
    constexpr quint32 claimed = 0xF0000000u;
    QTemporaryDir dir;
    for (const qint64 fileSize : {qint64(4.25 * (1LL << 30)), qint64(4.5 * (1LL << 30))}) {
        SCOPED_TRACE(fileSize);
        const QString path = dir.filePath("large.wav");
        ASSERT_TRUE(WriteSndfile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, TestSignal(800, 1, 8000)));
        QByteArray header = ReadBytes(path);
        const qsizetype data = header.indexOf("data");
        ASSERT_GT(data, 0);
        qToLittleEndian<quint32>(claimed, header.data() + data + 4);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_EQ(f.write(header), header.size());
            ASSERT_TRUE(f.resize(fileSize));
        }
        const Probed p = Probe(path);
        EXPECT_EQ(p.length, int32_t(claimed / 2));
        EXPECT_EQ(p.duration, int32_t(qint64(claimed / 2) * 1000 / 8000));
        // Neither probe reads its way through the claimed gigabytes; how long
        // they take says more about the machine's load than about them.
        EXPECT_LT(p.bytesRead, 64LL << 20);
        EXPECT_LT(p.milliseconds, 10000);
    }
}
