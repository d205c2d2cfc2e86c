// The reader's probe over the readable demuxers alone picks what FFmpeg's
// own probe over all its demuxers picks, once the whitelist has refused the
// rest: the same demuxer for every readable file, and a refusal for every
// file FFmpeg takes for something else. Files of each kind, under their own
// names and under others, with tags that outgrow the first read, and files
// that are not audio at all.

#include "AudioFixtures.h"

#include "platform/audio/AudioInformation2.h"
#include "platform/audio/DemuxerProbe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sndfile.h>

extern "C" {
#include <libavutil/avstring.h>
}

namespace {

// The demuxer FFmpeg's probe gives, or "" when it gives none or one the
// whitelist refuses; the same for ours.
struct Choice {
    std::string ffmpeg;
    std::string ours;
    bool decidedHere = false;  // not handed back to FFmpeg's own probe
};

Choice ChoicesFor(const QString& path)
{
    Choice choice;
    const QByteArray local = QFile::encodeName(path);
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    AVIOContext* io = nullptr;
    if (avio_open(&io, local.constData(), AVIO_FLAG_READ) < 0)
        return {"(cannot open)", "(cannot open)"};
    const AVInputFormat* full = nullptr;
    if (av_probe_input_buffer2(io, &full, name.constData(), nullptr, 0, 0) >= 0 && full
        && av_match_list(full->name, ReadableDemuxers(), ',') > 0)
        choice.ffmpeg = full->name;
    avio_seek(io, 0, SEEK_SET);
    const AVInputFormat* ours = nullptr;
    const DemuxerProbeResult result = ProbeReadableDemuxer(io, name.constData(), 0, &ours);
    choice.decidedHere = result != DemuxerProbeResult::Uncertain;
    if (result == DemuxerProbeResult::Found && ours)
        choice.ours = ours->name;
    else if (result == DemuxerProbeResult::Uncertain)
        choice.ours = choice.ffmpeg;  // the reader lets FFmpeg's own probe decide
    EXPECT_EQ(avio_tell(io), 0) << "the probe leaves the file at its start";
    avio_closep(&io);
    return choice;
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Tags in front of the audio: a comment long enough makes the ID3v2 tag of
// an MP3 longer than the first bytes the probe reads.
void Tag(const QString& path, int commentLength)
{
    AudioInformation2 tags;
    tags.LoadFromFile(path);
    tags.SetTitle("A title");
    tags.SetComment(QString(commentLength, QLatin1Char('c')));
    ASSERT_TRUE(tags.SaveToFile(path));
}

}

TEST(DemuxerProbe, PicksWhatFfmpegPicksAmongTheReadableDemuxers)
{
    QTemporaryDir dir;
    const QString d = dir.path() + "/";
    const std::vector<int16_t> signal = TestSignal(44100, 2, 44100);
    ASSERT_TRUE(WriteSndfile(d + "pcm.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, signal));
    ASSERT_TRUE(WriteSndfile(d + "adpcm.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 44100, 2, signal));
    ASSERT_TRUE(WriteMp3(d + "plain.mp3", 44100, 2, 128, signal, false));
    ASSERT_TRUE(WriteMp3(d + "short-tag.mp3", 44100, 2, 128, signal));
    Tag(d + "short-tag.mp3", 10);
    ASSERT_TRUE(WriteMp3(d + "long-tag.mp3", 44100, 2, 128, signal));
    Tag(d + "long-tag.mp3", 6000);
    ASSERT_TRUE(WriteOggVorbis(d + "tone.ogg", 44100, 2, 128, signal));
    ASSERT_TRUE(WriteWithFfmpeg(d + "tone.wma", "asf", "wmav2", 44100, 2, 128000, signal));
    ASSERT_TRUE(WriteWithFfmpeg(d + "tone.mp2", "", "mp2", 44100, 2, 192000, signal));
    ASSERT_TRUE(WriteWithFfmpeg(d + "tone.mpeg", "mpeg", "mp2", 44100, 2, 192000, signal));
    const QStringList audio = QDir(d).entryList(QDir::Files);
    WriteBytes(d + "text.mp3", "this is not audio at all\n");
    WriteBytes(d + "list.wav", "#EXTM3U\r\n#EXTINF:61,B\r\n/music/b.wav\r\n");
    WriteBytes(d + "image.ogg", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + QByteArray(3000, '\x11'));
    WriteBytes(d + "page.wma", "<!DOCTYPE html><html><body>not a file</body></html>");
    WriteBytes(d + "zeros.mp3", QByteArray(5000, '\0'));
    // An ID3v2 header whose tag runs past the end: all tag, no audio.
    WriteBytes(d + "tag-only.mp3", QByteArray("ID3\x03\x00\x00\x00\x00\x20\x00", 10) + QByteArray(200, 'x'));

    // Every file under its own name and under the names of other kinds.
    const QStringList originals = QDir(d).entryList(QDir::Files);
    for (const QString& original : originals)
        for (const char* other : {"mp3", "wav", "ogg", "wma", "txt"})
            QFile::copy(d + original, d + "as-" + other + "-" + QFileInfo(original).completeBaseName() + "." + other);

    int readable = 0;
    for (const QString& name : QDir(d).entryList(QDir::Files)) {
        const Choice choice = ChoicesFor(d + name);
        EXPECT_EQ(choice.ours, choice.ffmpeg) << name.toStdString();
        readable += !choice.ffmpeg.empty();
        // The point of the probe: a file of a readable kind under its own
        // name needs no probe over all of FFmpeg's demuxers.
        if (audio.contains(name))
            EXPECT_TRUE(choice.decidedHere) << name.toStdString();
    }
    // The table holds files of both outcomes.
    EXPECT_GT(readable, 20);
}
