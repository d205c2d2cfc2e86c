/*
 * Tests how the burner window builds its track list from the playlist rows the fixture offers in
 * rows.rows, from the add dialog, from drops, and from the move and remove commands. The window
 * keeps its entries, counted by TrackCount and named in TrackTitles, apart from the list's rows.
 * Only entries whose files exist and decode as audio get rows, and each row is numbered by its
 * entry's position. The disc holds at most 99 entries. Going past that, or past the size panel's
 * limit, is checked with the fixture's message and button queues. One test burns a layout to show
 * that the order of the rows reaches the disc.
 */
#include "BurnerFixture.h"

#include "common/widgets/FileDialog.h"
#include "platform/cd/AudioCDWriter2.h"
#include "platform/controls/ReportListView.h"
#include "support/TestFiles.h"

#include <QFile>

namespace {
// The message each add shows when it runs into the 99-track limit.
const QString Limit = "CDDA Disc Limited with 99 Tracks!";
}

// The hand-over code picks the rows. Code 0 takes none, 2 the selected rows, 3 the unselected rows
// (or every row when none is selected), and 4 every row.
TEST_F(BurnerTest, TheHandOverCodeChoosesThePlaylistRows)
{
    const QString a = wav("a.wav"), b = wav("b.wav"), c = wav("c.wav");
    const struct {
        uint8_t handOver;
        QList<bool> selected;
        QStringList titles;
    } cases[] = {
        {0, {true, true, false}, {}},  // the tool bar: nothing, even with rows selected
        {2, {true, false, true}, {"A", "C"}},
        {3, {true, false, true}, {"B"}},
        {3, {false, false, false}, {"A", "B", "C"}},  // none selected: every row, in order
        {4, {false, true, false}, {"A", "B", "C"}},
    };
    for (const auto& t : cases) {
        rows.rows = {row(a, "A", t.selected[0]), row(b, "B", t.selected[1]), row(c, "C", t.selected[2])};
        auto w = open(t.handOver);
        // The writer's estimate is above zero exactly when some track was taken.
        EXPECT_EQ(rowTitles(*w), t.titles) << int(t.handOver);
        EXPECT_EQ(w->TrackCount, t.titles.size());
        EXPECT_EQ(w->AudioCDWriter1->EstimatedSize() > 0, !t.titles.isEmpty()) << int(t.handOver);
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// A missing file is reported, a .txt file is passed over silently, and a text named .mp3 is taken
// as an entry but left off the list. Entries stop at 99: Fake plus T0 to T97 makes 99, so
// TrackTitles[98] is T97 and the list has 98 rows.
TEST_F(BurnerTest, MoreThan99RowsGive99TracksAndOneMessage)
{
    const QString tune = wav("tune.wav");
    const QString gone = musicFolder() + "gone.wav";
    const QString text = file("notes.mp3", "not a sound at all");  // an existing file of another type
    rows.rows.append(row(gone, "Gone"));
    rows.rows.append(row(file("readme.txt", "hello"), "Text"));
    rows.rows.append(row(text, "Fake"));
    for (int i = 0; i < 120; ++i)
        rows.rows.append(row(tune, QString("T%1").arg(i)));
    auto w = open(4);
    // The text named .mp3 is taken by its name but never listed.
    EXPECT_EQ(w->TrackCount, 99);
    EXPECT_EQ(w->TrackTitles[0], "Fake");
    EXPECT_EQ(w->TrackTitles[98], "T97");
    EXPECT_EQ(w->ListView1->RowCount(), 98);
    EXPECT_EQ(w->AudioCDWriter1->EstimatedSize() > 0, true);
    // One message for each problem, in the order they arose: the missing file, the limit, then the
    // files that did not decode.
    EXPECT_EQ(messages(), QStringList({"[" + gone + "] no longer exists!", Limit,
                                       "1 file was not added: it does not decode as audio.\n\n" + text}));
}

// Files that do not decode keep their entries but get no rows. A row's number is its entry's
// position, so a vanished file leaves a gap rather than a renumbering.
TEST_F(BurnerTest, UnlistedFilesKeepTheirEntriesAndTheRowsTheirNumbers)
{
    const QString a = wav("a.wav"), b = wav("b.wav"), c = wav("c.wav");
    const QString empty = file("empty.wav", {});
    const QString text = file("fake.mp3", "plain text, not a sound");
    rows.rows = {row(a, "A"), row(b, "B"), row(c, "C"), row(empty, "Empty"), row(text, "Fake")};
    auto w = open(4);
    EXPECT_EQ(rowTitles(*w), QStringList({"A", "B", "C"}));
    // There are five entries but three rows: the empty file and the text file count as entries.
    EXPECT_EQ(w->TrackCount, 5);
    // The user hears once which files were left out, and why.
    EXPECT_EQ(messages(), QStringList({"2 files were not added: none of them decodes as audio.\n\n" + empty + "\n" + text}));
    ASSERT_TRUE(QFile::remove(b));
    w->RefreshTrackList();
    // Row numbers are entry positions padded to three places, so with B gone the rows read 1 and
    // 3.
    EXPECT_EQ(rowNumbers(*w), QStringList({"  1", "  3"}));
    // Remove of the row after the vanished file removes the entry it shows.
    w->ListView1->SetSelected(2, true);
    w->ImageCMD_Click(1);
    EXPECT_EQ(entryTitles(*w), QStringList({"A", "B", "Empty", "Fake"}));
    EXPECT_EQ(rowTitles(*w), QStringList({"A"}));
    // The entries wait for their files.
    wav("b.wav");
    wav("empty.wav");
    w->RefreshTrackList();
    EXPECT_EQ(rowTitles(*w), QStringList({"A", "B", "Empty"}));
    EXPECT_EQ(rowNumbers(*w), QStringList({"  1", "  2", "  3"}));
}

// From 98 entries, the dialog's three files add one more and stop with one limit message. At 99,
// the add button shows the message without opening a dialog.
TEST_F(BurnerTest, TheDialogStopsAtTrack99)
{
    const QString tune = wav("tune.wav");
    for (int i = 0; i < 98; ++i)
        rows.rows.append(row(tune, QString("T%1").arg(i)));
    wav("x.wav");
    wav("y.wav");
    wav("z.wav");
    auto w = open(4);
    ASSERT_EQ(w->TrackCount, 98);
    ui.queueFiles(musicFolder().chopped(1), {"x.wav", "y.wav", "z.wav"});
    w->ImageCMD_Click(0);
    EXPECT_EQ(w->TrackCount, 99);
    EXPECT_EQ(messages(), QStringList({Limit}));
    EXPECT_EQ(ui.fileDialogs().size(), 1);
    EXPECT_EQ(ui.fileDialogs().at(0).title, AddFilesForBurningTitle);
    // With 99 held the button shows the message only, without the dialog.
    w->ImageCMD_Click(0);
    EXPECT_EQ(ui.fileDialogs().size(), 1);
    EXPECT_EQ(messages(), QStringList({Limit, Limit}));
    EXPECT_EQ(w->ListView1->RowCount(), 99);
}

// Several files chosen in one dialog become entries in the order the dialog lists them.
TEST_F(BurnerTest, FilesChosenTogetherComeInTheOrderTheDialogListsThem)
{
    for (const char* name : {"01 intro.wav", "02 song.wav", "03 song.wav"})
        wav(name);
    auto w = open(4);
    ui.queueFiles(musicFolder().chopped(1), {"01 intro.wav", "02 song.wav", "03 song.wav"});
    w->ImageCMD_Click(0);
    EXPECT_EQ(entryTitles(*w), QStringList({"01 intro.wav", "02 song.wav", "03 song.wav"}));
}

// A drop skips a folder, a non-sound file and an empty path. It fills up to 99 with d1 and d2 and
// leaves out the rest, without the limit message the dialog shows.
TEST_F(BurnerTest, ADropTakesAudioFilesUpTo99WithoutAMessage)
{
    const QString tune = wav("tune.wav");
    for (int i = 0; i < 97; ++i)
        rows.rows.append(row(tune, QString("T%1").arg(i)));
    auto w = open(4);
    QStringList dropped = {musicFolder(), file("notes.txt", "x"), ""};
    for (const char* name : {"d1.wav", "d2.wav", "d3.wav", "d4.wav", "d5.wav"})
        dropped << wav(name);
    w->ListView1_OLEDragDrop(dropped);
    EXPECT_EQ(w->TrackCount, 99);
    EXPECT_EQ(w->TrackTitles[97], "d1.wav");
    EXPECT_EQ(w->TrackTitles[98], "d2.wav");
    EXPECT_TRUE(messages().isEmpty());
}

// WriteCounterWav returns the bytes each track should give on the disc. The starting counters 0,
// 1000 and 2000 keep the three tracks apart there.
TEST_F(BurnerTest, AMoveReachesTheWriterAtTheNextRebuildAndTheBurnedDisc)
{
    // Five-second CD audio tracks of distinct counter samples.
    constexpr int64_t Frames = 5 * 44100;
    const QByteArray a = WriteCounterWav(musicFolder() + "a.wav", 0, Frames);
    const QByteArray b = WriteCounterWav(musicFolder() + "b.wav", 1000, Frames);
    const QByteArray c = WriteCounterWav(musicFolder() + "c.wav", 2000, Frames);
    rows.rows = {row(musicFolder() + "a.wav", "A"), row(musicFolder() + "b.wav", "B"),
                 row(musicFolder() + "c.wav", "C")};
    auto w = open(4);
    // Row 3 is C. Up swaps it with B, and the selection follows it to row 2.
    w->ListView1->SetSelected(3, true);
    w->ImageCMD_Click(3);  // Up
    EXPECT_EQ(rowTitles(*w), QStringList({"A", "C", "B"}));
    EXPECT_EQ(rowNumbers(*w), QStringList({"  1", "  2", "  3"}));
    EXPECT_TRUE(w->ListView1->IsSelected(2));
    EXPECT_FALSE(w->ListView1->IsSelected(3));
    EXPECT_EQ(entryTitles(*w), QStringList({"A", "C", "B"}));
    // At the top a selected row stays; Down brings it back.
    w->ImageCMD_Click(3);
    w->ImageCMD_Click(3);
    EXPECT_EQ(rowTitles(*w), QStringList({"C", "A", "B"}));
    w->ImageCMD_Click(4);
    EXPECT_EQ(rowTitles(*w), QStringList({"A", "C", "B"}));

    // The layout is rebuilt from the entries before the write, so the writer gets the moved order.
    w->RefreshTrackList();
    WriterLog log(*w->AudioCDWriter1);
    w->AudioCDWriter1->SetTempFolder(HomeFile(""));
    ASSERT_EQ(w->AudioCDWriter1->StartWrite(), 0) << w->AudioCDWriter1->ErrorText().toStdString();
    ASSERT_TRUE(log.waitForEnd()) << log.lines.join('\n').toStdString();
    // Track at once: two seconds of silence between tracks.
    const QByteArray gap(150 * 2352, '\0');
    // The disc image holds A, C, B in the moved order, with one gap between each two tracks.
    EXPECT_TRUE(ReadWholeFile(recorder.file("disc.bin")) == a + gap + c + gap + b);
}

// Removing every selected row leaves no entries and a zero estimate, and Clear on an empty list
// changes nothing. On a filled list, Clear empties the entries, the rows and the estimate at once.
TEST_F(BurnerTest, RemoveEveryRowThenClearDoesNothing)
{
    rows.rows = {row(wav("a.wav"), "A"), row(wav("b.wav"), "B")};
    auto w = open(4);
    for (int r = 1; r <= 2; ++r)
        w->ListView1->SetSelected(r, true);
    w->ImageCMD_Click(1);
    EXPECT_EQ(w->TrackCount, 0);
    EXPECT_EQ(w->AudioCDWriter1->EstimatedSize(), 0);
    w->ImageCMD_Click(2);
    EXPECT_EQ(w->TrackCount, 0);
    // Clear with rows empties entries, list and layout together.
    rows.rows = {row(wav("a.wav"), "A")};
    auto again = open(4);
    again->ImageCMD_Click(2);
    EXPECT_EQ(again->TrackCount, 0);
    EXPECT_EQ(again->ListView1->RowCount(), 0);
    EXPECT_EQ(again->AudioCDWriter1->EstimatedSize(), 0);
}

// CheckOverCD asks only when the size panel's text is above 650.5 MB, and the panel text "0"
// counts as not over. The answer No gives -1 and adds nothing; Yes lets the add go on.
TEST_F(BurnerTest, TheSizeQuestionComesBeforeAnyNewFileAndNoStopsTheAdd)
{
    auto w = open(0);
    const QString x = wav("x.wav");
    const struct {
        const char* panel;
        bool asks;
    } cases[] = {{"650.500 MB", false}, {"650.501 MB", true}, {"0", false}};
    for (const auto& c : cases) {
        // The test writes the panel's text directly to choose the size that CheckOverCD reads.
        w->stBarAudioWriter[3] = c.panel;
        const qsizetype before = ui.messages().size();
        if (c.asks)
            ui.queueButton(MsgResult::No);
        EXPECT_EQ(w->CheckOverCD(), c.asks ? -1 : 0) << c.panel;
        EXPECT_EQ(ui.messages().size() - before, c.asks ? 1 : 0) << c.panel;
    }
    // No stops a dialog's add and a drop; Yes lets them on.
    w->stBarAudioWriter[3] = "700.000 MB";
    ui.queueFiles(musicFolder().chopped(1), {"x.wav"});
    ui.queueButton(MsgResult::No);
    w->AddFilefromDialog();
    EXPECT_EQ(w->TrackCount, 0);
    // The panel is set again before each try, so every try starts above the limit whatever the
    // step before left in it.
    w->stBarAudioWriter[3] = "700.000 MB";
    ui.queueButton(MsgResult::No);
    w->ListView1_OLEDragDrop({x});
    EXPECT_EQ(w->TrackCount, 0);
    w->stBarAudioWriter[3] = "700.000 MB";
    ui.queueButton(MsgResult::Yes);
    w->ListView1_OLEDragDrop({x});
    EXPECT_EQ(w->TrackCount, 1);
    EXPECT_EQ(ui.messages().last().text, "Total size has exceeded 650MB, continue anyway?");
    EXPECT_EQ(ui.messages().last().icon, MsgIcon::Exclamation);
}
