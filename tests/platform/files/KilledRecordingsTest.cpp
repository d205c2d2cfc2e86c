// A killed recording's copy is the only take of it: the sweep keeps it as a
// whole file under a name of its own, and removes only copies that are no
// recording's or hold nothing.
#include "platform/files/KilledRecordings.h"
#include "platform/files/LeftoverSweep.h"

#include "support/Leftovers.h"
#include "support/LockHolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sndfile.h>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFrames = 1000;

// The header an encoder writes when it opens a 16-bit stereo WAV: the sizes
// say nothing is in it yet.
QByteArray OpenedWavHeader()
{
    QByteArray header(44, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, header.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, header.data() + at); };
    header.replace(0, 4, "RIFF");
    put32(4, 36);
    header.replace(8, 8, "WAVEfmt ");
    put32(16, 16);
    put16(20, 1);
    put16(22, 2);
    put32(24, 44100);
    put32(28, 44100 * 4);
    put16(32, 4);
    put16(34, 16);
    header.replace(36, 4, "data");
    put32(40, 0);
    return header;
}

QByteArray Frames(int count)
{
    QByteArray samples;
    for (int i = 0; i < count * 2; ++i) {
        const qint16 s = qint16(i * 7);
        samples.append(reinterpret_cast<const char*>(&s), 2);
    }
    return samples;
}

// The copy a recording killed mid-write leaves: marked when marked is set.
bool PlantCopy(const QString& path, const QByteArray& bytes, bool marked)
{
    if (!WriteWholeFile(path, bytes))
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    const bool ok = fd >= 0 && (!marked || MarkAsRecording(fd));
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// The frames libsndfile reads from path, or -1.
sf_count_t FramesRead(const QString& path, std::vector<short>* samples = nullptr)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return -1;
    if (samples) {
        samples->resize(size_t(info.frames * info.channels));
        sf_readf_short(file, samples->data(), info.frames);
    }
    sf_close(file);
    return info.frames;
}

bool Marked(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool marked = fd >= 0 && IsMarkedRecording(fd);
    if (fd >= 0)
        ::close(fd);
    return marked;
}

}

TEST(KilledRecordingsTest, TheSweepKeepsAKilledRecordingWholeAndRemovesOnlyWhatIsNoTake)
{
    const QString folder = HomeFile("Takes");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString dead = QString::number(EndedProcessId());
    const QString probe = folder + "/probe";
    if (!PlantCopy(probe, "x", true))
        GTEST_SKIP() << "the test folder's filesystem keeps no extended attributes";
    QFile::remove(probe);

    const QByteArray wav = OpenedWavHeader() + Frames(kFrames) + "\x01";  // a partial frame at the end
    struct Case {
        const char* what;
        QString copy;
        QByteArray bytes;
        bool marked;
        QString keptAs;  // empty: removed
    };
    const Case cases[] = {
        {"a WAV recording", ".take.wav.tm" + dead + "-a1b2c3", wav, true, "take.wav"},
        {"a WAV recording whose name was taken meanwhile", ".busy.wav.tm" + dead + "-a1b2c3", wav, true,
         "busy (2).wav"},
        {"an MP3 recording, a stream as it stands", ".take.mp3.tm" + dead + "-a1b2c3", QByteArray(4000, '\xff'), true,
         "take.mp3"},
        {"a recording with nothing in it", ".empty.wav.tm" + dead + "-a1b2c3", OpenedWavHeader(), true, {}},
        {"a conversion's copy", ".song.wav.tm" + dead + "-a1b2c3", wav, false, {}},
    };
    ASSERT_TRUE(WriteWholeFile(folder + "/busy.wav", "the user's"));
    for (const Case& c : cases)
        ASSERT_TRUE(PlantCopy(folder + '/' + c.copy, c.bytes, c.marked)) << c.what;
    // A live recording's copy stays whatever it holds.
    const QString live = ".live.wav.tm" + dead + "-z9y8x7";
    ASSERT_TRUE(PlantCopy(folder + '/' + live, wav, true));
    LockHolder holder(folder + '/' + live);
    ASSERT_TRUE(holder.holding());

    RemoveDeadTemporaries(folder);

    std::vector<short> expected(kFrames * 2);
    std::memcpy(expected.data(), Frames(kFrames).constData(), size_t(kFrames) * 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(QFileInfo::exists(folder + '/' + c.copy));
        if (c.keptAs.isEmpty())
            continue;
        const QString kept = folder + '/' + c.keptAs;
        ASSERT_TRUE(QFileInfo(kept).isFile());
        EXPECT_FALSE(Marked(kept));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0644u);
        if (!c.keptAs.endsWith(".wav")) {
            EXPECT_EQ(ReadWholeFile(kept), c.bytes);
            continue;
        }
        // Whole: the sizes add up to the file, and every frame plays back.
        const QByteArray bytes = ReadWholeFile(kept);
        ASSERT_EQ(bytes.size(), 44 + kFrames * 4);
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4), quint32(bytes.size() - 8));
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 40), quint32(kFrames * 4));
        std::vector<short> samples;
        EXPECT_EQ(FramesRead(kept, &samples), kFrames);
        EXPECT_EQ(samples, expected);
    }
    EXPECT_EQ(ReadWholeFile(folder + "/busy.wav"), "the user's");
    EXPECT_TRUE(QFileInfo::exists(folder + '/' + live));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 5);
}
