// The cue-point editor over the tag editor's object, on real WAV files.

#include "TagEditorFixture.h"

#include "platform/audio/AudioInformation2.h"
#include "platform/audio/RiffCueChunks.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/PlayItems.h"
#include "playlist/frmCueList.h"
#include "playlist/frmInfo.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Each test gets its own temporary folder holding a WAV with an extra chunk and a tone MP3, a
// two-row playlist of them, and a tag editor form over that playlist.
class CueEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The play-item globals are shared by every test, so they are set back to 0 before the
        // form is built.
        CurPlayItem = LastPlayItem = ClickedPlayItem = 0;
        wav = dir.filePath("cues.wav");
        mp3 = dir.filePath("tone.mp3");
        // ASSERT in SetUp stops the test if a file can't be written, instead of running the form
        // against a missing file.
        ASSERT_TRUE(WriteWavWithExtraChunk(wav));
        ASSERT_TRUE(WriteToneMp3(mp3));
        list = PlaylistOf({wav, mp3});
        form = std::make_unique<frmInfo>(*list, [] { return QString(); });
    }
    // The note and text get the label with a prefix, so each cue's five fields can be told apart
    // when read back.
    void type(frmCueList& cues, const char* position, const char* length, const char* label)
    {
        cues.tPosition->setText(position);
        cues.tLength->setText(length);
        cues.tLabel->setText(label);
        cues.tNote->setText(QStringLiteral("note of ") + label);
        cues.tText->setText(QStringLiteral("text of ") + label);
    }
    // The spin box bounds show how many cues exist: (0, 0) with none and (1, n) with n cues, as
    // the tests below check.
    std::pair<int, int> range(const frmCueList& cues)
    {
        return {cues.udCueIndex->minimum(), cues.udCueIndex->maximum()};
    }

    QTemporaryDir dir;
    QString wav, mp3;
    std::unique_ptr<ReportListView> list;
    std::unique_ptr<frmInfo> form;
    // ui collects the messages shown during a test, which the tests read through messages().
    ScriptedUi ui;
};

// Button 0 adds a cue, button 1 changes the cue the spin box points at, and button 2 deletes it;
// each add moves the spin box to the new cue.
TEST_F(CueEditorTest, AddChangeAndDeleteFollowTheObject)
{
    frmCueList cues(*form);
    EXPECT_EQ(cues.windowTitle(), "CueList");
    EXPECT_EQ(range(cues), std::make_pair(0, 0));

    type(cues, "100", "50", "first");
    cues.ImageCMD_Click(0);
    EXPECT_EQ(range(cues), std::make_pair(1, 1));
    type(cues, "2000", "0", "second");
    cues.ImageCMD_Click(0);
    EXPECT_EQ(range(cues), std::make_pair(1, 2));
    EXPECT_EQ(cues.udCueIndex->value(), 2);

    cues.udCueIndex->setValue(1);
    EXPECT_EQ(cues.tLabel->text(), "first");
    EXPECT_EQ(cues.tNote->text(), "note of first");
    type(cues, "300", "25", "changed");
    cues.ImageCMD_Click(1);
    EXPECT_EQ(form->AudioInformation->CurrentCue(), 1);
    EXPECT_EQ(form->AudioInformation->CuePosition(), 300);
    EXPECT_EQ(form->AudioInformation->CueLength(), 25);
    EXPECT_EQ(cues.tText->text(), "text of changed");

    // Deleting cue 1 of 2 leaves one cue and shows the former cue 2, "second", in the fields.
    cues.ImageCMD_Click(2);
    EXPECT_EQ(range(cues), std::make_pair(1, 1));
    EXPECT_EQ(cues.tLabel->text(), "second");
    cues.ImageCMD_Click(2);
    EXPECT_EQ(range(cues), std::make_pair(0, 0));
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Traced: after three adds, cue 2 is moved to 2500 and cue 1 is deleted, so the file should hold
// "moved" then "third".
TEST_F(CueEditorTest, CuesReachTheFileWithUpdateAndTheOtherChunksStay)
{
    const QByteArray before = ReadWholeFile(wav);
    {
        frmCueList cues(*form);
        type(cues, "100", "50", "first");
        cues.ImageCMD_Click(0);
        type(cues, "2000", "10", "second");
        cues.ImageCMD_Click(0);
        type(cues, "3000", "0", "third");
        cues.ImageCMD_Click(0);
        cues.udCueIndex->setValue(2);
        type(cues, "2500", "20", "moved");
        cues.ImageCMD_Click(1);
        cues.udCueIndex->setValue(1);
        cues.ImageCMD_Click(2);
    }
    // Closing the cue editor alone writes nothing; only the form's button 0 puts the cues into the
    // file.
    EXPECT_EQ(ReadWholeFile(wav), before);
    form->ImageCMD_Click(0);
    EXPECT_EQ(ui.messages().back().text, "Updated Successfully!");

    QFile file(wav);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto written = ReadCuePoints(file);
    ASSERT_TRUE(written.has_value());
    const std::vector<CuePoint> expected{{2500, 20, "moved", "note of moved", "text of moved"},
                                         {3000, 0, "third", "note of third", "text of third"}};
    EXPECT_EQ(*written, expected);
    const QByteArray after = ReadWholeFile(wav);
    EXPECT_TRUE(after.contains(ExtraChunkBytes()));
    const qsizetype data = before.indexOf("data");
    ASSERT_GT(data, 0);
    // The data chunk's id and size field (8 bytes) plus its 8000 bytes must appear unchanged after
    // the cue chunks are rewritten.
    EXPECT_TRUE(after.contains(before.mid(data, 8 + 8000)));
}

// 12.5 and -1 are each refused with the same message, and change or delete with no cue says there
// is none; no cue is made, and the fields keep the last typed text.
TEST_F(CueEditorTest, RefusedInputsChangeNothing)
{
    frmCueList cues(*form);
    type(cues, "12.5", "1", "half");
    cues.ImageCMD_Click(0);
    type(cues, "12", "-1", "negative");
    cues.ImageCMD_Click(0);
    cues.ImageCMD_Click(1);
    cues.ImageCMD_Click(2);
    EXPECT_EQ(form->AudioInformation->CueCount(), 0);
    ASSERT_EQ(ui.messages().size(), 4);
    EXPECT_EQ(ui.messages()[0].text, "Position and length must be whole numbers, 0 or more!");
    EXPECT_EQ(ui.messages()[1].text, ui.messages()[0].text);
    EXPECT_EQ(ui.messages()[2].text, "There is no cue point!");
    EXPECT_EQ(ui.messages()[3].text, "There is no cue point!");
    EXPECT_EQ(cues.tLabel->text(), "negative");

    // Button 3 moves the form to the next row, the MP3, and a cue editor opened there refuses
    // adds.
    form->ImageCMD_Click(3);
    ASSERT_EQ(form->aFile->text(), mp3);
    frmCueList onMp3(*form);
    type(onMp3, "1", "1", "mp3");
    onMp3.ImageCMD_Click(0);
    EXPECT_EQ(ui.messages().back().text, "This file can't hold cue points!");
    EXPECT_EQ(form->AudioInformation->CueCount(), 0);
}

// The timer fires inside the modal editor's event loop, because ImageCMD_Click(4) doesn't return
// until the editor closes.
TEST_F(CueEditorTest, LeavingWithoutUpdateLeavesTheFileByteIdentical)
{
    const QByteArray wavBefore = ReadWholeFile(wav);
    const QByteArray mp3Before = ReadWholeFile(mp3);
    // The editor opens from the tag editor's button, modally.
    QTimer::singleShot(0, [] {
        auto* cues = qobject_cast<frmCueList*>(QApplication::activeModalWidget());
        ASSERT_NE(cues, nullptr);
        cues->tPosition->setText("5");
        cues->tLength->setText("5");
        cues->ImageCMD_Click(0);
        cues->close();
    });
    form->ImageCMD_Click(4);
    // The cue exists in the form's object, yet moving on, button 1 and destroying the form must
    // leave both files byte-identical.
    EXPECT_EQ(form->AudioInformation->CueCount(), 1);
    form->infoTitle->setText("not written");
    form->ImageCMD_Click(3);
    form->infoTitle->setText("not written either");
    form->ImageCMD_Click(1);
    form.reset();
    EXPECT_EQ(ReadWholeFile(wav), wavBefore);
    EXPECT_EQ(ReadWholeFile(mp3), mp3Before);
}

}
