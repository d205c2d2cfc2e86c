// Tags, facts and cue points through AudioInformation2, on small real files.

#include "AudioFixtures.h"

#include "platform/audio/AudioFile2.h"
#include "platform/audio/AudioInformation2.h"
#include "support/Leftovers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sndfile.h>

namespace {

// An empty array comes back when the file cannot be opened, so a missing file simply fails to
// match any non-empty expected content.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets thirteen fields, with a non-ASCII title to check that text survives encoding; the genre
// number and its text come from the same index, 17.
void FillAllFields(AudioInformation2& info)
{
    info.SetTitle("Tïtle");
    info.SetArtist("Artist");
    info.SetAlbum("Album");
    ASSERT_TRUE(info.SetGenre(17));
    info.SetGenreText(AudioInformation2::GenreName(17));
    info.SetCopyright("(c) Someone");
    info.SetComment("A comment");
    ASSERT_TRUE(info.SetYear(1999));
    ASSERT_TRUE(info.SetTrack(7));
    info.SetComposer("Composer");
    info.SetURL("http://example.org/");
    info.SetEncodedBy("Tunemill V5.3 41015");
    info.SetOriginalArtist("Original");
}

// One row of the round-trip table: tagVersion goes to both the writer and the reader, with 1 and 2
// used only for MP3 rows and 0 for the rest.
struct TagCase {
    const char* name;
    const char* fileName;
    int tagVersion;
    bool fullFields; // false: only the ID3v1 subset survives
};

class TagRoundTrip : public ::testing::TestWithParam<TagCase> {};

TEST_P(TagRoundTrip, EveryFieldComesBack)
{
    // Each row gets its own temporary folder, so the rows sharing the name t.mp3 never see each
    // other's file.
    const TagCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(c.fileName);
    const auto signal = TestSignal(8000, 2, 44100);
    // The suffix picks the encoder, and every row's file name ends in mp3, wav, ogg or wma, so one
    // branch always runs.
    const QString ext = QFileInfo(path).suffix();
    bool written = false;
    if (ext == "mp3")
        written = WriteMp3(path, 44100, 2, 128, signal);
    else if (ext == "wav")
        written = WriteSndfile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, signal);
    else if (ext == "ogg")
        written = WriteOggVorbis(path, 44100, 2, 128, signal);
    else if (ext == "wma")
        written = WriteWithFfmpeg(path, "asf", "wmav2", 44100, 2, 128000, signal);
    // written stays false for any other suffix, so a row added with an unhandled extension stops
    // here.
    ASSERT_TRUE(written);

    AudioInformation2 writer;
    writer.SetTagVersion(c.tagVersion);
    FillAllFields(writer);
    ASSERT_TRUE(writer.SaveToFile(path));

    // A second object reads the tags back, so nothing held in the writer can make the checks pass.
    AudioInformation2 reader;
    reader.SetTagVersion(c.tagVersion);
    ASSERT_TRUE(reader.LoadFromFile(path));
    EXPECT_FALSE(reader.FormatString().isEmpty());
    EXPECT_EQ(reader.Frequency(), 44100);
    EXPECT_EQ(reader.Channels(), 2);
    EXPECT_EQ(reader.Title(), "Tïtle");
    EXPECT_EQ(reader.Artist(), "Artist");
    EXPECT_EQ(reader.Album(), "Album");
    EXPECT_EQ(reader.Genre(), 17);
    EXPECT_EQ(reader.GenreText(), AudioInformation2::GenreName(17));
    EXPECT_EQ(reader.Comment(), "A comment");
    EXPECT_EQ(reader.Year(), 1999);
    EXPECT_EQ(reader.Track(), 7);
    if (c.fullFields) {
        EXPECT_EQ(reader.Copyright(), "(c) Someone");
        EXPECT_EQ(reader.Composer(), "Composer");
        EXPECT_EQ(reader.EncodedBy(), "Tunemill V5.3 41015");
        EXPECT_EQ(reader.OriginalArtist(), "Original");
    }
    // The audio is untouched by the tags.
    AudioFile2 audio;
    // OpenFile reports success as 0; opening after the tag save shows the audio still parses at
    // 44100 Hz with the tags around it.
    ASSERT_EQ(audio.OpenFile(path), 0);
    EXPECT_EQ(audio.PCMSampleRate(), 44100);
}

// The lambda turns each row's name into the test's suffix, for example
// Formats/TagRoundTrip.EveryFieldComesBack/Mp3Id3v1.
INSTANTIATE_TEST_SUITE_P(Formats, TagRoundTrip,
                         ::testing::Values(TagCase{"Mp3Id3v2", "t.mp3", 2, true},
                                           TagCase{"Mp3Id3v1", "t.mp3", 1, false},
                                           TagCase{"Mp3Default", "t.mp3", 0, true},
                                           TagCase{"Wav", "t.wav", 0, true},
                                           TagCase{"Ogg", "t.ogg", 0, true},
                                           TagCase{"Wma", "t.wma", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two saves to one MP3, ID3v1 first and ID3v2 second, each with its own title; the loads that
// follow show the second save kept the first tag, and version 0 reads the ID3v2 title.
TEST(AudioInformation, SavingOneTagVersionLeavesTheOther)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("both.mp3");
    ASSERT_TRUE(WriteMp3(path, 44100, 1, 64, TestSignal(4000, 1, 44100)));
    AudioInformation2 info;
    info.SetTagVersion(1);
    info.SetTitle("Version one");
    ASSERT_TRUE(info.SaveToFile(path));
    AudioInformation2 v2;
    v2.SetTagVersion(2);
    v2.SetTitle("Version two");
    ASSERT_TRUE(v2.SaveToFile(path));

    AudioInformation2 check;
    check.SetTagVersion(1);
    check.LoadFromFile(path);
    EXPECT_EQ(check.Title(), "Version one");
    // The same object is reused: after the version changes, loading again must replace the ID3v1
    // title rather than keep it.
    check.SetTagVersion(2);
    check.LoadFromFile(path);
    EXPECT_EQ(check.Title(), "Version two");
    EXPECT_EQ(check.TagVersion(), 2) << "loading keeps the tag version";
    check.SetTagVersion(0);
    check.LoadFromFile(path);
    EXPECT_EQ(check.Title(), "Version two") << "ID3v2 is preferred";
}

// planted.theirs is what must survive, namely the leftovers planted for other.mp3, and afterwards
// no hidden entry starting with .song.mp3 may remain beside the saved file.
TEST(AudioInformation, ASaveFirstRemovesTheCopiesKilledSavesLeftBesideTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("song.mp3");
    const Leftovers planted = PlantLeftovers(dir.path(), "other.mp3");
    ASSERT_TRUE(WriteMp3(path, 44100, 1, 64, TestSignal(4000, 1, 44100)));
    AudioInformation2 info;
    info.SetTagVersion(2);
    info.SetTitle("Saved");
    ASSERT_TRUE(info.SaveToFile(path));
    EXPECT_EQ(planted.remaining(dir.path()), planted.theirs);
    EXPECT_EQ(QDir(dir.path()).entryList({".song.mp3*"}, QDir::Files | QDir::Hidden).size(), 0);
}

// The first save writes a year and a title; the second object sets only a title, so the year 2001
// must still be read back.
TEST(AudioInformation, FieldsNeverSetAreNotWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rip.wav");
    ASSERT_TRUE(WriteSndfile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, TestSignal(4000, 2, 44100)));
    AudioInformation2 first;
    ASSERT_TRUE(first.SetYear(2001));
    first.SetTitle("Old");
    ASSERT_TRUE(first.SaveToFile(path));
    AudioInformation2 ripper; // never loads: only what it sets is written
    ripper.SetTitle("New");
    ASSERT_TRUE(ripper.SaveToFile(path));
    AudioInformation2 check;
    check.LoadFromFile(path);
    EXPECT_EQ(check.Title(), "New");
    EXPECT_EQ(check.Year(), 2001);
}

TEST(AudioInformation, CuePointsRoundTripAndForeignChunksSurvive)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cues.wav");
    ASSERT_TRUE(WriteSndfile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, TestSignal(8000, 1, 8000)));
    // A chunk of another program at the end of the file.
    const QByteArray foreign = QByteArray("zzzz\x05\0\0\0abcde\0", 14);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The appended RIFF chunk has the id zzzz, a size of 5, five payload bytes and one pad
        // byte that keeps the chunk even: 14 bytes in all.
        QByteArray all = f.readAll() + foreign;
        // The RIFF size at offset 4 counts every byte after the first eight, so it must grow by
        // the 14 appended bytes or a reader would stop before the new chunk.
        const quint32 riff = quint32(all.size() - 8);
        std::memcpy(all.data() + 4, &riff, 4);
        f.seek(0);
        f.write(all);
    }
    AudioInformation2 info;
    ASSERT_TRUE(info.LoadFromFile(path));
    // A file without cue chunks loads with no cues and CurrentCue 0, and selecting cue 1 fails,
    // because cue numbers start at 1.
    EXPECT_EQ(info.CueCount(), 0);
    EXPECT_EQ(info.CurrentCue(), 0);
    EXPECT_FALSE(info.SetCurrentCue(1));
    // Trace: after three adds CurrentCue is 3; selecting 2 and deleting it leaves one and three,
    // with three now number 2; moving three to 50 keeps it second; deleting it leaves only one,
    // selected as 1; adding four gives the list one, four.
    ASSERT_TRUE(info.AddCue(100, 50, "one", "note 1", "text 1"));
    ASSERT_TRUE(info.AddCue(4000, 0, "two", "", "text 2"));
    ASSERT_TRUE(info.AddCue(200, 10, "three", "n3", ""));
    EXPECT_EQ(info.CurrentCue(), 3);
    ASSERT_TRUE(info.SetCurrentCue(2));
    ASSERT_TRUE(info.DeleteCue());
    EXPECT_EQ(info.CurrentCue(), 2) << "the cue that took its place";
    EXPECT_EQ(info.CueLabel(), "three");
    ASSERT_TRUE(info.SetCuePosition(50)); // does not reorder
    ASSERT_TRUE(info.DeleteCue());
    EXPECT_EQ(info.CurrentCue(), 1) << "the last one when the last was deleted";
    ASSERT_TRUE(info.AddCue(300, 20, "four", "n4", "t4"));
    info.SetTitle("Cued");
    ASSERT_TRUE(info.SaveToFile(path));

    AudioInformation2 back;
    ASSERT_TRUE(back.LoadFromFile(path));
    // After the save and reload, the two cues come back in the order one then four, and every
    // field of the first cue is intact.
    ASSERT_EQ(back.CueCount(), 2);
    ASSERT_TRUE(back.SetCurrentCue(1));
    EXPECT_EQ(back.CuePosition(), 100);
    EXPECT_EQ(back.CueLength(), 50);
    EXPECT_EQ(back.CueLabel(), "one");
    EXPECT_EQ(back.CueNote(), "note 1");
    EXPECT_EQ(back.CueText(), "text 1");
    ASSERT_TRUE(back.SetCurrentCue(2));
    EXPECT_EQ(back.CueLabel(), "four");
    EXPECT_EQ(back.Title(), "Cued");
    // The foreign chunk must pass through the rewrite byte for byte.
    EXPECT_TRUE(ReadAll(path).contains(foreign));

    // The samples are those written.
    AudioFile2 audio;
    ASSERT_EQ(audio.OpenFile(path), 0);
    // The samples read back equal the generated signal, so rewriting the cue and tag chunks left
    // the audio data alone.
    EXPECT_EQ(audio.ReadArray(8000).samples, TestSignal(8000, 1, 8000));

    // Removing every cue removes the chunks.
    while (back.CueCount() > 0)
        back.DeleteCue();
    // Once every cue is deleted, the save must drop the "cue " and "adtl" chunk ids entirely while
    // still keeping the foreign chunk.
    ASSERT_TRUE(back.SaveToFile(path));
    const QByteArray bytes = ReadAll(path);
    EXPECT_FALSE(bytes.contains("cue "));
    EXPECT_FALSE(bytes.contains("adtl"));
    EXPECT_TRUE(bytes.contains(foreign));
}

TEST(AudioInformation, NonWaveFilesHaveNoCuePoints)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.mp3");
    ASSERT_TRUE(WriteMp3(path, 44100, 1, 64, TestSignal(4000, 1, 44100)));
    AudioInformation2 info;
    ASSERT_TRUE(info.LoadFromFile(path));
    // AddCue fails on the loaded MP3; cue points are refused for this format.
    EXPECT_FALSE(info.AddCue(1, 1, "a", "b", "c"));
}

TEST(AudioInformation, FormatsWithoutTagsFailToSaveAndLeaveTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.vox");
    // Headerless VOX ADPCM stands in here for a format without tags: loading succeeds, but saving
    // must fail.
    ASSERT_TRUE(WriteSndfile(path, SF_FORMAT_RAW | SF_FORMAT_VOX_ADPCM, 8000, 1, TestSignal(4000, 1, 8000)));
    const QByteArray before = ReadAll(path);
    AudioInformation2 info;
    ASSERT_TRUE(info.LoadFromFile(path));
    info.SetTitle("x");
    EXPECT_FALSE(info.SaveToFile(path));
    // A failed save leaves the bytes as they were, and the count of 1, hidden files included,
    // shows that no temporary file was left beside it.
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}

TEST(AudioInformation, GenreNamesAreTheStandardList)
{
    // Indices 0 to 147 have names, while 148 and -1 give an empty string.
    EXPECT_EQ(AudioInformation2::GenreName(0), "Blues");
    EXPECT_EQ(AudioInformation2::GenreName(17), "Rock");
    EXPECT_EQ(AudioInformation2::GenreName(147), "Synthpop");
    EXPECT_TRUE(AudioInformation2::GenreName(148).isEmpty());
    EXPECT_TRUE(AudioInformation2::GenreName(-1).isEmpty());
}

}
