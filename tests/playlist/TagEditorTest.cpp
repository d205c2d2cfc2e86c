// The tag editor on real MP3 files of a playlist, read back with TagLib.

#include "TagEditorFixture.h"

#include "common/records/CurPath.h"
#include "platform/audio/AudioInformation2.h"
#include "platform/audio/TagFiles.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/PlayItems.h"
#include "playlist/TagEditing.h"
#include "playlist/frmInfo.h"
#include "support/QtPrinters.h"
#include "support/SmallDisk.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>

namespace {

// Returns the first value stored under key as UTF-8 text, or an empty QString when the key is
// absent or holds no values, so an expectation of "" passes for both.
QString Prop(const TagLib::PropertyMap& map, const char* key)
{
    const auto it = map.find(key);
    return it == map.end() || it->second.isEmpty() ? QString()
                                                   : QString::fromStdString(it->second.front().to8Bit(true));
}

// Each test gets a fresh temporary folder holding three generated tone MP3s (a.mp3, b.mp3, c.mp3)
// and a playlist whose rows 1 to 3 list them in that order. Message boxes and file dialogs that
// the editor raises during the test are read back from ui.
class TagEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These row indices are globals that outlive a single test, so they are reset here. Tests
        // rely on starting from 0; for example, opening an editor then leaves CurPlayItem at 1.
        CurPlayItem = LastPlayItem = ClickedPlayItem = 0;
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
            paths << dir.filePath(QString::fromLatin1(name));
            // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
            // on a half-built playlist.
            ASSERT_TRUE(WriteToneMp3(paths.back()));
        }
        // The playlist is built only after all three files exist, because its rows are filled from
        // the files.
        list = PlaylistOf(paths);
    }
    // The form calls the lambda to learn which path the player last started. It captures
    // lastStarted by value, so the form may keep calling it after this call returns. An empty
    // default means nothing was started.
    std::unique_ptr<frmInfo> editor(QString lastStarted = {})
    {
        return std::make_unique<frmInfo>(*list, [lastStarted] { return lastStarted; });
    }

    // Declared before list, so it is destroyed after the playlist, and the files are deleted only
    // once nothing refers to them.
    QTemporaryDir dir;
    QStringList paths;
    std::unique_ptr<ReportListView> list;
    ScriptedUi ui;
};

// Runs with parameter 1 for ID3v1 and 2 for ID3v2. Option1_Click takes a zero-based index, hence
// version - 1.
class EveryFieldInTagVersion : public TagEditorTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryFieldInTagVersion, IsWrittenAndRetitlesTheRow)
{
    const int version = GetParam();
    auto form = editor();
    // With CurPlayItem at 0 the editor opens on row 1 and sets CurPlayItem to it. Update
    // (ImageCMD[0]) stays disabled until a field changes.
    EXPECT_EQ(CurPlayItem, 1);
    EXPECT_EQ(form->aFile->text(), paths[0]);
    EXPECT_FALSE(form->ImageCMD[0]->isEnabled());
    form->Option1_Click(version - 1);

    form->infoTitle->setText("Title");
    form->infoArtist->setText("Artist");
    form->infoAlbum->setText("Album");
    // Combo index 8 is the genre named "Jazz", the same name typed into the free-text genre field.
    form->infoGenre->setCurrentIndex(8);
    form->infoGenreS->setText("Jazz");
    form->infoCopyright->setText("(c) Us");
    form->infoComment->setText("Comment");
    form->infoYear->setText("1999");
    form->infoTrack->setText("7");
    form->infoComposer->setText("Composer");
    form->infoURL->setText("http://example.org/");
    form->infoEncodedBy->setText("Encoder");
    form->infoOriginalArtist->setText("Original");
    // The text edits above must have enabled Update; ImageCMD_Click(0) then runs it.
    ASSERT_TRUE(form->ImageCMD[0]->isEnabled());
    form->ImageCMD_Click(0);

    // Exactly one message box appears: the success notice, shown with the exclamation icon.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Updated Successfully!");
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Exclamation);
    // The row text becomes "<number>.<artist> - <title>" with its "1." kept. Cells 4 and 5
    // together give the full path, and cell 2 the extension. Row 2 still reads "2.b", so only the
    // edited row is retitled.
    EXPECT_EQ(list->Text(1), "1.Artist - Title");
    EXPECT_EQ(list->Cell(1, 4) + list->Cell(1, 5), paths[0]);
    EXPECT_EQ(list->Cell(1, 2), "mp3");
    EXPECT_EQ(list->Text(2), "2.b");

    // The file is read back through TagLib directly, not through the editor, so the check shows
    // what other readers see.
    TagLib::MPEG::File file(QFile::encodeName(paths[0]).constData());
    if (version == 1) {
        TagLib::ID3v1::Tag* tag = file.ID3v1Tag();
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->title().to8Bit(true), "Title");
        EXPECT_EQ(tag->artist().to8Bit(true), "Artist");
        EXPECT_EQ(tag->album().to8Bit(true), "Album");
        EXPECT_EQ(tag->comment().to8Bit(true), "Comment");
        EXPECT_EQ(tag->genre().to8Bit(true), "Jazz");
        EXPECT_EQ(tag->year(), 1999u);
        EXPECT_EQ(tag->track(), 7u);
    } else {
        ASSERT_TRUE(file.hasID3v2Tag());
        const TagLib::PropertyMap p = file.ID3v2Tag()->properties();
        // These are TagLib's property keys for the ID3v2 frames; streaming the key into the
        // expectation names the field that failed.
        const std::pair<const char*, const char*> expected[] = {
            {"TITLE", "Title"},         {"ARTIST", "Artist"},       {"ALBUM", "Album"},
            {"GENRE", "Jazz"},          {"COPYRIGHT", "(c) Us"},    {"COMMENT", "Comment"},
            {"DATE", "1999"},           {"TRACKNUMBER", "7"},       {"COMPOSER", "Composer"},
            {"URL", "http://example.org/"}, {"ENCODEDBY", "Encoder"}, {"ORIGINALARTIST", "Original"}};
        for (const auto& [key, value] : expected)
            EXPECT_EQ(Prop(p, key), value) << key;
    }
    // Update stays enabled after a successful write.
    EXPECT_TRUE(form->ImageCMD[0]->isEnabled());
}

// The name generator turns the parameters into "ID3v1" and "ID3v2" in the test names.
INSTANTIATE_TEST_SUITE_P(Id3, EveryFieldInTagVersion, ::testing::Values(1, 2),
                         [](const auto& info) { return "ID3v" + std::to_string(info.param); });

TEST(TagEditingTest, RowTextsAndSteps)
{
    // Everything up to and including the first '.' is kept: "12.Old. title" gives "12.A - T". A
    // text with no '.' gets no prefix, and an empty artist still leaves " - ".
    EXPECT_EQ(RetitledRowText("12.Old title", "A", "T"), "12.A - T");
    EXPECT_EQ(RetitledRowText("12.Old title", "", "T"), "12. - T");
    EXPECT_EQ(RetitledRowText("12.Old. title", "A", "T"), "12.A - T");
    EXPECT_EQ(RetitledRowText("no stop", "A", "T"), "A - T");

    // Both steps wrap within rows 1 to count: back from 1 goes to 3, forward from 3 goes to 1.
    // With count 0, NextRow(1, 0) stays at 1.
    EXPECT_EQ(PreviousRow(1, 3), 3);
    EXPECT_EQ(PreviousRow(3, 3), 2);
    EXPECT_EQ(NextRow(3, 3), 1);
    EXPECT_EQ(NextRow(1, 3), 2);
    EXPECT_EQ(NextRow(1, 0), 1);

    // Free text that only repeated the old genre follows a new pick.
    EXPECT_EQ(GenreTextAfterChoice("Rock", 17, 8), "Jazz");
    // Empty free text with no earlier pick (-1) also takes the new genre name, while text that
    // differs from the old genre, as in the next line, is kept.
    EXPECT_EQ(GenreTextAfterChoice("", -1, 8), "Jazz");
    EXPECT_EQ(GenreTextAfterChoice("Krautrock", 17, 8), "Krautrock");
}

// The arguments are the edited path, the row last played, the row count (3), the path in that row,
// and the path the player last started.
TEST(TagEditingTest, WhichFilesUpdateRefuses)
{
    struct Case {
        const char* what;
        int lastPlayItem;
        const char* lastRowPath;
        const char* lastStarted;
        bool refused;
    };
    // Traced cases: the request is refused when the last-played row holds /m/a.mp3, when the
    // started path is /m/a.mp3 whatever the row holds, and when row 4 lies past the 3 rows. It is
    // allowed when nothing was played, or when both the row and the started path name /m/b.mp3.
    const Case cases[] = {
        {"nothing played", 0, "", "", false},
        {"the row played last", 2, "/m/a.mp3", "/m/a.mp3", true},
        {"another row played last", 2, "/m/b.mp3", "/m/b.mp3", false},
        {"row played last is gone", 4, "", "/m/b.mp3", true},
        {"rows moved since it started", 2, "/m/b.mp3", "/m/a.mp3", true},
        {"started path only", 0, "", "/m/a.mp3", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateRefused("/m/a.mp3", c.lastPlayItem, 3, c.lastRowPath, c.lastStarted), c.refused)
            << c.what;
}

// Previous (ImageCMD_Click(2)) from row 1 wraps to row 3, and Next (3) wraps back to row 1. The
// form follows its own row in CurListN, leaves the player's CurPlayItem alone, and disables Update
// on each move, discarding the edit.
TEST_F(TagEditorTest, PreviousAndNextWrapAroundAndDisableUpdate)
{
    CurPlayItem = 1;
    auto form = editor();
    form->ImageCMD_Click(2);
    EXPECT_EQ(form->CurListN, 3);
    EXPECT_EQ(form->aFile->text(), paths[2]);
    form->infoTitle->setText("changed");
    ASSERT_TRUE(form->ImageCMD[0]->isEnabled());
    form->ImageCMD_Click(3);
    EXPECT_EQ(form->CurListN, 1);
    EXPECT_EQ(form->aFile->text(), paths[0]);
    EXPECT_FALSE(form->ImageCMD[0]->isEnabled());
    EXPECT_EQ(CurPlayItem, 1);
}

TEST_F(TagEditorTest, ThePlayingFileIsRefusedAlsoAfterRowsMoved)
{
    // The bytes are kept so the test can prove that a refused Update wrote nothing.
    const QByteArray before = ReadWholeFile(paths[1]);
    CurPlayItem = 2;
    LastPlayItem = 2;
    {
        auto form = editor(paths[1]);
        form->infoTitle->setText("x");
        form->ImageCMD_Click(0);
    }
    // The rows were moved: row 2 now holds another file, the player still has b.mp3.
    list->SetCell(2, 5, "c.mp3");
    list->SetCell(3, 5, "b.mp3");
    // Row 3 now holds b.mp3, so the second editor opens on the file the player still reports as
    // started.
    CurPlayItem = 3;
    {
        auto form = editor(paths[1]);
        form->infoTitle->setText("x");
        form->ImageCMD_Click(0);
    }
    ASSERT_EQ(ui.messages().size(), 2);
    for (const MessageBoxRequest& m : ui.messages()) {
        EXPECT_EQ(m.text, "Can't update current file!");
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
    }
    EXPECT_EQ(ReadWholeFile(paths[1]), before);
    // The refused Update did not retitle row 3, which still reads "3.c".
    EXPECT_EQ(list->Text(3), "3.c");
}

TEST_F(TagEditorTest, AFailedWriteIsReportedAndLeavesTheRow)
{
    auto form = editor();
    form->infoTitle->setText("New");
    // Removing the file after the form loaded it makes the save fail, while the form still holds
    // the fields.
    QFile::remove(paths[0]);
    form->ImageCMD_Click(0);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Failed to update the file!");
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(list->Text(1), "1.a");
}

// Cut and foreign files through Update: either the new title reads back, or
// the failure is reported and the file keeps every byte.
TEST(TagEditorDamagedFilesTest, AnUpdateLandsOrFailsAndLeavesTheBytes)
{
    QTemporaryDir dir;
    // Builds "RIFF", then riffSize as four little-endian bytes, then "WAVE", then the given
    // chunks, so the declared size can disagree with the bytes actually present.
    auto riff = [](quint32 riffSize, const QByteArray& chunks) {
        QByteArray b = "RIFF";
        for (int i = 0; i < 4; ++i)
            b += char((riffSize >> (8 * i)) & 0xff);
        return b + "WAVE" + chunks;
    };
    const QString mp3 = dir.filePath("tone.mp3");
    const QString ogg = dir.filePath("tone.ogg");
    const QString wav = dir.filePath("tone.wav");
    ASSERT_TRUE(WriteToneMp3(mp3) && WriteToneOgg(ogg) && WriteWavWithExtraChunk(wav));
    // The whole generated files are the sources that the cut cases below take halves and slices
    // from.
    const QByteArray wholeMp3 = ReadWholeFile(mp3), wholeOgg = ReadWholeFile(ogg), wholeWav = ReadWholeFile(wav);
    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;
        bool mustFail;
    };
    // mustFail marks files whose Update has to be reported as failed. For the other files the loop
    // accepts either outcome, but checks each one fully.
    const Case cases[] = {
        // Found by fuzzing: TagLib saves it and reads nothing back.
        {"26-byte WAV cut in its fmt chunk", "cut.wav", riff(18, QByteArray("fmt \x10\0\0\0\x01\0\x01\0D\xac", 14)), true},
        {"WAV of a header alone", "header.wav", riff(4, {}), false},
        {"WAV whose sizes claim more", "claims.wav", riff(0x7ffffff0, wholeWav.mid(12, 60)), false},
        {"WAV cut in its data", "halfdata.wav", wholeWav.left(wholeWav.size() / 2), false},
        {"MP3 cut in half", "half.mp3", wholeMp3.left(wholeMp3.size() / 2), false},
        {"text named .mp3", "text.mp3", "just some words, not audio\n", false},
        {"empty Ogg", "empty.ogg", {}, true},
        {"Ogg cut in half", "half.ogg", wholeOgg.left(wholeOgg.size() / 2), false},
        {"text named .wma", "text.wma", "just some words, not audio\n", true},
        {"zeros named .wav", "zeros.wav", QByteArray(300, '\0'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        // A fresh ScriptedUi per case, so messages() holds only this case's box.
        ScriptedUi ui;
        auto list = PlaylistOf({path});
        frmInfo form(*list, [] { return QString(); });
        form.Option1_Click(1);
        form.infoTitle->setText("New title");
        form.ImageCMD_Click(0);
        ASSERT_EQ(ui.messages().size(), 1);
        const QString shown = ui.messages()[0].text;
        if (shown == "Updated Successfully!") {
            EXPECT_FALSE(c.mustFail);
            // value_or("(none)") makes a missing title fail with a readable value instead of an
            // empty optional.
            EXPECT_EQ(ReadTagFields(path, 2).title.value_or("(none)"), "New title");
        } else {
            EXPECT_EQ(shown, "Failed to update the file!");
            EXPECT_EQ(ReadWholeFile(path), c.bytes);
            // completeBaseName of "cut.wav" is "cut", so a failed Update leaves the row text
            // "1.cut".
            EXPECT_EQ(list->Text(1), "1." + QFileInfo(path).completeBaseName());
        }
        // After either outcome, no file whose name contains ".tm" may remain in the folder, hidden
        // files included.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".tm")), QStringList());
    }
}

// A disk with room for the file's copy and not for its new tags: TagLib
// reports such a save as done, but the Update fails, and the file keeps every
// byte. Each format grows in its own place: ID3v2 before the MP3's audio, a
// chunk after the WAV's, the comment pages of an Ogg.
TEST(TagEditorFullDiskTest, AnUpdateWithoutRoomForTheTagsFailsAndKeepsTheOldBytes)
{
    struct Case {
        const char* file;
        bool (*make)(const QString&);
    };
    const Case cases[] = {{"tone.mp3", WriteToneMp3}, {"tone.wav", WriteWavWithExtraChunk}, {"tone.ogg", WriteToneOgg}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // 4 << 20 gives a 4 MiB file system. GTEST_SKIP inside the loop ends the whole test, so
        // the later formats are skipped as well.
        SmallDisk disk(4 << 20);
        if (!disk.mounted())
            GTEST_SKIP() << "a small file system cannot be mounted here";
        const QString path = disk.file(QString::fromLatin1(c.file));
        ASSERT_TRUE(c.make(path));
        const QByteArray before = ReadWholeFile(path);
        // The copy fits; about 30 KB of new tags do not.
        ASSERT_TRUE(disk.leaveFree(before.size() + 12 * 1024));
        ScriptedUi ui;
        auto list = PlaylistOf({path});
        frmInfo form(*list, [] { return QString(); });
        form.Option1_Click(1);
        form.infoTitle->setText(QString(15000, 'T'));
        form.infoComment->setText(QString(15000, 'C'));
        form.ImageCMD_Click(0);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, "Failed to update the file!");
        EXPECT_EQ(ReadWholeFile(path), before);
        // Apart from the filler that occupies the disk, only the original file may remain: no
        // leftover copy.
        QStringList left = QDir(disk.path()).entryList(QDir::Hidden | QDir::Files);
        left.removeAll(SmallDisk::fillerName());
        EXPECT_EQ(left, QStringList{QString::fromLatin1(c.file)});
    }
}

TEST_F(TagEditorTest, YearAndTrackThatAreNotNumbersKeepTheFileValues)
{
    {
        // The file's ID3v2 tag is given year 1999, track 7 and genre 17 directly, without the
        // editor.
        AudioInformation2 info;
        info.SetTagVersion(2);
        ASSERT_TRUE(info.LoadFromFile(paths[0]));
        info.SetYear(1999);
        info.SetTrack(7);
        info.SetGenre(17);
        ASSERT_TRUE(info.SaveToFile(paths[0]));
    }
    auto form = editor();
    EXPECT_EQ(form->infoYear->text(), "1999");  // the file's only tag, shown at once
    // Clicking ID3v2 explicitly reloads the same tag. Genre 17 shows as "Rock".
    form->Option1_Click(1);
    EXPECT_EQ(form->infoYear->text(), "1999");
    EXPECT_EQ(form->infoGenre->currentText(), "Rock");
    form->infoYear->setText("");
    form->infoTrack->setText("seven");
    // An emptied year and a track that is not a number are written as "no change", so the file
    // keeps 1999 and 7.
    form->ImageCMD_Click(0);

    AudioInformation2 back;
    back.SetTagVersion(2);
    ASSERT_TRUE(back.LoadFromFile(paths[0]));
    EXPECT_EQ(back.Year(), 1999);
    EXPECT_EQ(back.Track(), 7);
}

// Files as other programs leave them: an Ogg Vorbis without comments and a
// WAV whose title lives in a RIFF INFO chunk. The editor changes only the
// title; TagLib reads back what landed where.
TEST(TagEditorOtherFilesTest, OnlyTheChangedTitleIsWrittenAndInEveryPlaceTheFileHas)
{
    // There is no fixture here, so this test has its own folder and ui, and it resets the global
    // row indices itself.
    QTemporaryDir dir;
    ScriptedUi ui;
    const QString mp3 = dir.filePath("a.mp3");
    const QString ogg = dir.filePath("b.ogg");
    const QString wav = dir.filePath("c.wav");
    ASSERT_TRUE(WriteToneMp3(mp3));
    ASSERT_TRUE(WriteToneOgg(ogg));
    ASSERT_TRUE(WriteWavWithExtraChunk(wav));
    {
        // Saves only the RIFF INFO chunk, with StripNone keeping the file's other tags, so the WAV
        // starts with title "Old" and artist "Band".
        TagLib::RIFF::WAV::File file(QFile::encodeName(wav).constData());
        file.InfoTag()->setTitle("Old");
        file.InfoTag()->setArtist("Band");
        ASSERT_TRUE(file.save(TagLib::RIFF::WAV::File::Info, TagLib::File::StripNone));
    }
    CurPlayItem = LastPlayItem = ClickedPlayItem = 0;
    const std::unique_ptr<ReportListView> list = PlaylistOf({mp3, ogg, wav});
    frmInfo form(*list, [] { return QString(); });
    form.Option1_Click(1);  // ID3v2
    // Each pass edits the title of the current row, updates it, then steps to the next row, so the
    // three passes cover the MP3, the Ogg and the WAV. None of these files has a year or track, so
    // those fields are empty on every row.
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(form.infoYear->text(), "");
        EXPECT_EQ(form.infoTrack->text(), "");
        form.infoTitle->setText("New");
        form.ImageCMD_Click(0);
        form.ImageCMD_Click(3);  // next
    }
    ASSERT_EQ(ui.messages().size(), 3);

    TagLib::MPEG::File m(QFile::encodeName(mp3).constData());
    ASSERT_TRUE(m.hasID3v2Tag());
    EXPECT_EQ(Prop(m.ID3v2Tag()->properties(), "TITLE"), "New");
    // The empty year and track fields produce no TRCK or TYER frames.
    EXPECT_FALSE(m.ID3v2Tag()->frameListMap().contains("TRCK"));
    EXPECT_FALSE(m.ID3v2Tag()->frameListMap().contains("TYER"));

    TagLib::Ogg::Vorbis::File o(QFile::encodeName(ogg).constData());
    ASSERT_TRUE(o.isValid());
    EXPECT_EQ(Prop(o.properties(), "TITLE"), "New");
    EXPECT_FALSE(o.tag()->contains("TRACKNUMBER"));
    EXPECT_FALSE(o.tag()->contains("DATE"));

    TagLib::RIFF::WAV::File w(QFile::encodeName(wav).constData());
    ASSERT_TRUE(w.hasInfoTag());
    // In the INFO chunk only INAM (title) changes: IART keeps "Band", and the track (IPRT) and
    // date (ICRD) stay empty.
    EXPECT_EQ(w.InfoTag()->fieldText("INAM").to8Bit(true), "New");
    EXPECT_EQ(w.InfoTag()->fieldText("IART").to8Bit(true), "Band");
    EXPECT_TRUE(w.InfoTag()->fieldText("IPRT").isEmpty());
    EXPECT_TRUE(w.InfoTag()->fieldText("ICRD").isEmpty());
    // The WAV also carries the new title in an ID3v2 tag.
    ASSERT_TRUE(w.hasID3v2Tag());
    EXPECT_EQ(Prop(w.ID3v2Tag()->properties(), "TITLE"), "New");
    EXPECT_FALSE(w.ID3v2Tag()->frameListMap().contains("TRCK"));
    // The unrelated chunk that the generator wrote survives the save.
    EXPECT_TRUE(ReadWholeFile(wav).contains(ExtraChunkBytes()));
}

TEST_F(TagEditorTest, ANewGenreAloneIsWritten)
{
    {
        AudioInformation2 info;
        info.SetTagVersion(2);
        // A file holding only genre 17 ("Rock"), so the free-text field repeats the old pick.
        info.SetGenre(17);
        ASSERT_TRUE(info.SaveToFile(paths[0]));
    }
    auto form = editor();
    form->Option1_Click(1);
    ASSERT_EQ(form->infoGenreS->text(), "Rock");
    // Update is disabled by hand so the test can see the genre pick re-enable it.
    form->ImageCMD[0]->setEnabled(false);
    form->infoGenre->setCurrentIndex(8);
    // setCurrentIndex does not emit activated, which Qt sends only for user picks, so the signal
    // is emitted explicitly to run the editor's handler. The handler replaces "Rock" with "Jazz"
    // in the free text.
    emit form->infoGenre->activated(8);
    EXPECT_TRUE(form->ImageCMD[0]->isEnabled());
    form->ImageCMD_Click(0);

    TagLib::MPEG::File file(QFile::encodeName(paths[0]).constData());
    ASSERT_TRUE(file.hasID3v2Tag());
    EXPECT_EQ(Prop(file.ID3v2Tag()->properties(), "GENRE"), "Jazz");
}

TEST_F(TagEditorTest, Id3v2IsReadAgainFromTheSameFile)
{
    {
        // The same object first saves an ID3v1 tag titled "One", then an ID3v2 tag titled "Two",
        // into one file.
        AudioInformation2 info;
        info.SetTagVersion(1);
        info.SetTitle("One");
        ASSERT_TRUE(info.SaveToFile(paths[0]));
        info.SetTagVersion(2);
        info.SetTitle("Two");
        ASSERT_TRUE(info.SaveToFile(paths[0]));
    }
    auto form = editor();
    EXPECT_EQ(form->infoTitle->text(), "Two") << "as players show it: ID3v2 first";
    EXPECT_TRUE(form->Option1[0]->isChecked());
    // Index 0 shows the ID3v1 title and index 1 reads ID3v2 again. The file path does not change
    // while switching.
    form->Option1_Click(0);
    EXPECT_EQ(form->infoTitle->text(), "One");
    form->Option1_Click(1);
    EXPECT_EQ(form->infoTitle->text(), "Two");
    EXPECT_EQ(form->aFile->text(), paths[0]);
}

// Until an option is clicked the editor shows and writes the tags the file
// carries: ID3v2 where there is one, else ID3v1; an Update reaches ID3v2
// (which holds every field) and keeps an ID3v1 tag the file has in step.
TEST_F(TagEditorTest, WithNoVersionClickedTheFileIsShownAndWrittenAsPlayersReadIt)
{
    struct Case {
        const char* name;
        // A null title means that tag version is not written for the case.
        const char* v1;  // nullptr: no such tag
        const char* v2;
        const char* shown;
    };
    const Case cases[] = {
        {"only ID3v2", nullptr, "Two", "Two"},
        {"only ID3v1", "One", nullptr, "One"},
        {"both", "One", "Two", "Two"},
        {"none", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is generated anew for each case, so tags from the previous case do not carry
        // over.
        ASSERT_TRUE(WriteToneMp3(paths[0]));
        for (const auto& [version, title] : {std::pair{1, c.v1}, std::pair{2, c.v2}}) {
            if (!title)
                continue;
            AudioInformation2 info;
            info.SetTagVersion(version);
            info.SetTitle(QString::fromLatin1(title));
            ASSERT_TRUE(info.SaveToFile(paths[0]));
        }
        // ui lives across all cases, so each case counts only the message added after this point.
        const qsizetype shownBefore = ui.messages().size();
        auto form = editor();
        EXPECT_EQ(form->infoTitle->text(), c.shown);
        form->infoTitle->setText("New");
        form->infoComposer->setText("Composer");
        form->ImageCMD_Click(0);
        ASSERT_EQ(ui.messages().size(), shownBefore + 1);
        EXPECT_EQ(ui.messages().back().text, "Updated Successfully!");

        TagLib::MPEG::File file(QFile::encodeName(paths[0]).constData());
        ASSERT_TRUE(file.hasID3v2Tag());
        EXPECT_EQ(Prop(file.ID3v2Tag()->properties(), "TITLE"), "New");
        EXPECT_EQ(Prop(file.ID3v2Tag()->properties(), "COMPOSER"), "Composer");
        // An ID3v1 tag exists afterwards only if the file had one, and then its title follows the
        // new one.
        EXPECT_EQ(file.hasID3v1Tag(), c.v1 != nullptr) << "no ID3v1 tag is added";
        if (c.v1)
            EXPECT_EQ(file.ID3v1Tag()->title().to8Bit(true), "New");
        // The row reads "1. - New" because the file has no artist.
        EXPECT_EQ(list->Text(1), "1. - New");
    }
}

TEST_F(TagEditorTest, AFileOfTheOwnDialogRetitlesNoOtherRow)
{
    const QString other = dir.filePath("other.mp3");
    ASSERT_TRUE(WriteToneMp3(other));
    // The trailing "/" matters: the dialog must start in exactly this folder text.
    CurPath = dir.path() + "/";
    auto form = editor();
    // Scripts the answer of the next file dialog: other.mp3 in the test folder.
    ui.queueFiles(dir.path(), {"other.mp3"});
    form->ImageinPath_Click();
    ASSERT_EQ(ui.fileDialogs().size(), 1);
    EXPECT_EQ(ui.fileDialogs()[0].title, "Open Audio File");
    EXPECT_EQ(ui.fileDialogs()[0].initialFolder, CurPath);
    // The filter is in "name|patterns|" form, starting with the combined pattern list.
    EXPECT_TRUE(ui.fileDialogs()[0].filter.startsWith(
        "All Supported Files|*.mp3;*.mp2;*.mpeg;*.mpc;*.mp+;*.wma;*.wav;*.ogg;*.avi|"));
    EXPECT_EQ(form->aFile->text(), other);
    // Loading a file through the dialog keeps CurListN at 1, yet the Update below writes only the
    // chosen file: row 1 keeps "1.a".
    EXPECT_EQ(form->CurListN, 1);

    form->infoArtist->setText("Someone");
    form->infoTitle->setText("Else");
    form->ImageCMD_Click(0);
    EXPECT_EQ(ui.messages().back().text, "Updated Successfully!");
    EXPECT_EQ(list->Text(1), "1.a");
    TagLib::MPEG::File file(QFile::encodeName(other).constData());
    EXPECT_EQ(file.tag()->title().to8Bit(true), "Else");
}

}
