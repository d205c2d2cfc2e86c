/*
 * Checks what the burner window reports about the disc, the writer's errors and its progress,
 * using the BurnerTest fixture. recorder.setIni describes the medium the fixture's recorder
 * reports, and the window is opened with a hand-over code. The tests compare the texts of the
 * LabelSta labels, the window's flags and the message boxes the fixture records. The state labels
 * show a disc read, so a changed medium shows only after Eject or Refresh reads it again. A
 * write-mode change alters only the size estimate.
 */
#include "BurnerFixture.h"

#include "burner/CDfrmWrite.h"
#include "platform/cd/AudioCDWriter2.h"
#include "platform/cd/write/CdWriterErrors.h"
#include "platform/controls/ReportListView.h"

#include <QLabel>
#include <QTest>

namespace {
// Returns the texts of the state labels, in the order of LabelSta.
QStringList labels(const CDWriterMain& w)
{
    QStringList texts;
    for (QLabel* label : w.LabelSta)
        texts << label->text();
    return texts;
}
}

// A rewritable disc with room is read at opening. The labels show its type, its status, the
// layout's estimate and the capacity, and Eject reads the emptied tray back as no disc.
TEST_F(BurnerTest, TheLabelsShowTheDiscAndTheLayout)
{
    recorder.setIni("[Medium]\nType=2\nStatus=appendable\nCapacity=359424\n");
    rows.rows = {row(wav("a.wav", 8000), "A")};
    auto w = open(4);
    const QStringList shown = labels(*w);
    EXPECT_EQ(shown.mid(0, 2), QStringList({"CD-RW", "Open"}));
    EXPECT_EQ(shown[4], "702.00Mb");
    // Label 3 carries the writer's own estimate in MegabyteText form. It must not be the zero
    // text, since the one track has sound.
    EXPECT_EQ(shown[3], MegabyteText(w->AudioCDWriter1->EstimatedSize()));
    EXPECT_NE(shown[3], "0.000 MB");
    // With a disc that takes writing, DiscWritable holds -1; after the eject it is 0.
    EXPECT_EQ(w->DiscWritable, -1);
    EXPECT_EQ(w->ATIPSizeMB, 702.0);
    EXPECT_GT(w->shpEstWriteSize->width(), 0);
    EXPECT_EQ(w->error, 0);
    // The tray empties the recorder: Eject re-reads it.
    w->mnuEject->trigger();
    // Without a disc, labels 2 and 3 fall back to a plain "0" and the capacity to zeros.
    EXPECT_EQ(labels(*w), QStringList({"No disc", "", "0", "0", "000.00Mb"}));
    EXPECT_EQ(w->DiscWritable, 0);
}

TEST_F(BurnerTest, AWriteModeChangesTheEstimateWithoutReadingTheDisc)
{
    rows.rows = {row(wav("a.wav", 8000), "A"), row(wav("b.wav", 8000), "B")};
    auto w = open(4);
    const QString trackAtOnce = w->LabelSta[3]->text();
    // The medium goes; only a disc read would see it.
    recorder.setIni("[Medium]\nType=none\n");
    // Mode 2 changes the writer's estimate and label 3 with it. Label 0 keeps the disc type read
    // at opening until Refresh reads the disc again.
    w->ImageOpt_Click(2);
    EXPECT_EQ(w->AudioCDWriter1->WriteMode(), 2);
    EXPECT_EQ(w->ChosenWriteMode(), 2);
    EXPECT_NE(w->LabelSta[3]->text(), trackAtOnce);
    EXPECT_EQ(w->LabelSta[3]->text(), MegabyteText(w->AudioCDWriter1->EstimatedSize()));
    EXPECT_EQ(w->LabelSta[0]->text(), "CD-R");
    w->mnuRefresh->trigger();
    EXPECT_EQ(w->LabelSta[0]->text(), "No disc");
}

// UserAbort and NoRecorder raise the error flag without a message box. WriteFailed also shows a
// box, whose text is the code followed by the writer's text as given, with no icon.
TEST_F(BurnerTest, ErrorsShowTheirBoxUnlessSilentAndAlwaysSetTheFlag)
{
    auto w = open(0);
    const struct {
        int32_t code;
        bool shown;
    } cases[] = {{CdWriterError::UserAbort, false}, {CdWriterError::NoRecorder, false}, {CdWriterError::WriteFailed, true}};
    for (const auto& c : cases) {
        // The flag is reset before each case, so a -1 afterwards comes from that error alone.
        w->error = 0;
        const qsizetype before = ui.messages().size();
        emit w->AudioCDWriter1->ErrorEx(c.code, "<b>the drive</b> said no");
        EXPECT_EQ(w->error, -1) << c.code;
        EXPECT_EQ(ui.messages().size() - before, c.shown ? 1 : 0) << c.code;
    }
    EXPECT_EQ(ui.messages().last().text, "Error: -117. <b>the drive</b> said no");
    EXPECT_EQ(ui.messages().last().icon, MsgIcon::None);
    // A real failure of the writer: a write of an empty layout. The window stays usable.
    w->error = 0;
    // StartWrite on a window opened with no rows meets an empty layout, which raises the flag and
    // shows a message with the EmptyLayout code.
    w->AudioCDWriter1->StartWrite();
    EXPECT_EQ(w->error, -1);
    EXPECT_TRUE(ui.messages().last().text.startsWith(QString("Error: %1. ").arg(CdWriterError::EmptyLayout)));
    // After the failure, a drop still adds a row and close still releases the writer.
    w->ListView1_OLEDragDrop({wav("late.wav")});
    EXPECT_EQ(w->ListView1->RowCount(), 1);
    w->close();
    EXPECT_FALSE(w->AudioCDWriter1);
}

// With no burn folders the scan finds no recorder. It shows one message with its title, raises the
// flag and shows no disc. The rows are still listed, and Clear still empties the tracks.
TEST_F(BurnerTest, AFailedScanSaysSoAndLeavesTheWindowUsable)
{
    UseBurnDirs({});
    rows.rows = {row(wav("a.wav"), "A")};
    auto w = open(4);
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_EQ(ui.messages().first().text, "Compliant CD-RW recorders not found! (Some old recordres not supported)");
    EXPECT_EQ(ui.messages().first().title, "Scanning buses error");
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(w->error, -1);
    EXPECT_EQ(w->LabelSta[0]->text(), "No disc");
    EXPECT_EQ(rowTitles(*w), QStringList({"A"}));
    w->ImageCMD_Click(2);
    EXPECT_EQ(w->TrackCount, 0);
}

TEST_F(BurnerTest, ProgressGoesToTheEraseValueOrAnOpenWriteDialogOnly)
{
    recorder.setIni("[Medium]\nType=2\nStatus=appendable\n");
    auto w = open(0);
    // No dialog open: a write's progress only raises the flag.
    emit w->AudioCDWriter1->OperationProgress(40);
    EXPECT_EQ(w->OperationProgress, -1);
    EXPECT_EQ(w->eraseProgress, 0);
    // An erase reports its value.
    w->OperationProgress = 0;
    WriterLog log(*w->AudioCDWriter1);
    ASSERT_EQ(w->AudioCDWriter1->StartErase(true), 0);
    // On a timeout, the writer's log lines are printed to show how far it got.
    ASSERT_TRUE(log.waitForEnd()) << log.lines.join('\n').toStdString();
    EXPECT_EQ(w->eraseProgress, 100);
    EXPECT_EQ(w->OperationProgress, -1);
}
