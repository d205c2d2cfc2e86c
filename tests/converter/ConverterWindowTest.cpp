// The converter window as a whole: what loading sets, the two looks, the
// hover looks against the sheet's pixels, the title drag and closing.

#include "ConverterFixture.h"

#include "common/widgets/EventsPanel.h"
#include "common/skin/ConverterLayout.h"
#include "common/skin/ConverterSheet.h"
#include "platform/audio/AudioFile2.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

QImage clipOf(const ConverterfrmDialog& w, SkinPoint at, QSize size)
{
    return w.PictureClip1.picture().copy(at.x, at.y, size.width(), size.height()).toImage();
}

bool shows(const ImageControl* c, const QImage& look)
{
    return c->hasPicture() && c->picture().toImage().convertToFormat(look.format()) == look;
}

}

TEST_F(ConverterTest, LoadingSetsTheStartValuesAndLogsTheTwoBitListChoices)
{
    auto w = open();
    EXPECT_EQ(w->Frequency, 44100);
    EXPECT_EQ(w->Channels, 2);
    EXPECT_EQ(w->G726Bits, 4);  // the list's choice, not the 5 assigned before it
    EXPECT_EQ(w->G723Bits, 5);
    EXPECT_EQ(w->cmbG726Bits->currentText(), "4 bit");
    EXPECT_EQ(w->cmbG723Bits->currentText(), "5 bit");
    EXPECT_EQ(eventTexts(*w), QStringList({"Set G.726 Format parameters ", "Set G.723 Format parameters "}));
    EXPECT_EQ(eventIcons(*w), QList<int>({2, 2}));
    EXPECT_EQ(w->Label10[1]->text(), "0 File Created/0 File Converted(Total 0)");
    EXPECT_TRUE(w->FileW->InitFlag());
    EXPECT_TRUE(w->FileR->InitFlag());
    EXPECT_EQ(ConvInExt[10], ".g721");

    // The outputs: only WMA; all input types.
    for (int i = 0; i < OutputCount; ++i)
        EXPECT_EQ(w->ImageCheckOutMark(i), i == OutWMA ? "1" : "0") << i;
    for (int i = 0; i < InputTypeCount; ++i)
        EXPECT_TRUE(w->InputTypeChecked(i)) << i;
    // The start formats and the panel's.
    EXPECT_TRUE(w->txtOGGFormatString->text().contains("44,100 Hz"));
    EXPECT_TRUE(w->txtMP3FormatString->text().contains("128 kbps"));
    EXPECT_FALSE(w->txtWMAFormatString->text().isEmpty());
    EXPECT_EQ(w->txtWMAProfile->text(), "39");
    EXPECT_TRUE(w->txtMP2FormatString->text().contains("192 kbps"));
    EXPECT_EQ(w->FileW->CurrentFormat().codec, AudioCodec::G726);
    EXPECT_TRUE(w->opFreq[6]->isChecked());
    EXPECT_TRUE(w->opChannels[2]->isChecked());
    EXPECT_FALSE(w->PictureSet->isVisible());
    // The face keeps its size; the events panel lies below it.
    EXPECT_EQ(w->width(), ConverterLayout::FaceWidth);
    EXPECT_EQ(w->viewEvent->y(), ConverterLayout::FaceHeight);
    EXPECT_EQ(w->height(), ConverterLayout::FaceHeight + w->viewEvent->height());
}

TEST_F(ConverterTest, TheConvertingLookLocksTheFoldersAndTheClose)
{
    auto w = open();
    w->ActiveObj(false);
    EXPECT_FALSE(w->Image1->isVisible());
    EXPECT_TRUE(w->Image2->isVisible());
    EXPECT_FALSE(w->ImageQuit->isEnabled());
    EXPECT_TRUE(w->Label11->isVisible());
    for (QWidget* c : std::initializer_list<QWidget*>{w->txtInputFile, w->ImageinPath, w->TextOutPath, w->ImageOutPath})
        EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(w->ListViewInput->isEnabled());

    // Neither Esc, nor the window manager, nor the quit image closes it now.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &esc);
    w->close();
    w->ImageQuit_Click();
    EXPECT_TRUE(w->isVisible());

    w->ActiveObj(true);
    EXPECT_TRUE(w->Image1->isVisible());
    EXPECT_FALSE(w->Image2->isVisible());
    Click(w->ImageQuit);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(ConverterTest, DispFileWritesTheCountersLine)
{
    auto w = open();
    w->CreatedFiles = 12;
    w->ConvertedFiles = 4;
    w->AllCheck = 4;
    w->DispFile();
    EXPECT_EQ(w->Label10[1]->text(), "12 Files Created/4 Files Converted(Total 4)");
}

TEST_F(ConverterTest, HoverLooksAreCutFromTheSheetAndWithdrawnOverTheBackground)
{
    namespace S = ConverterSheet;
    auto w = open();
    // From input type 2 straight onto 3: only 3 is lit, with its own look.
    MoveOver(w->ImageIn[2], {5, 5});
    EXPECT_TRUE(shows(w->ImageIn[2], clipOf(*w, S::ImageInHover(2), w->ImageIn[2]->size())));
    MoveOver(w->ImageIn[3], {5, 5});
    EXPECT_FALSE(w->ImageIn[2]->hasPicture());
    EXPECT_TRUE(shows(w->ImageIn[3], clipOf(*w, S::ImageInHover(3), w->ImageIn[3]->size())));
    EXPECT_EQ(w->UpImageIn(), 4);
    MoveOver(w->ImageOut[11], {5, 5});
    EXPECT_TRUE(shows(w->ImageOut[11], clipOf(*w, S::ImageOutHover(11), w->ImageOut[11]->size())));

    // Both folder buttons share a look; across the background only the latter stays lit.
    MoveOver(w->ImageinPath, {3, 3});
    EXPECT_TRUE(shows(w->ImageinPath, clipOf(*w, S::PathHover, w->ImageinPath->size())));
    MoveOver(w.get(), {300, 100});
    MoveOver(w->ImageOutPath, {3, 3});
    EXPECT_FALSE(w->ImageinPath->hasPicture());
    EXPECT_FALSE(w->ImageIn[3]->hasPicture());
    EXPECT_FALSE(w->ImageOut[11]->hasPicture());
    EXPECT_TRUE(shows(w->ImageOutPath, clipOf(*w, S::PathHover, w->ImageOutPath->size())));

    // The start button's look goes with the hover; the stop button returns to its own.
    MoveOver(w->Image1, {10, 10});
    EXPECT_TRUE(shows(w->Image1, clipOf(*w, S::Image1Hover, w->Image1->size())));
    MoveOver(w.get(), {300, 360});
    EXPECT_FALSE(w->Image1->hasPicture());
    w->ActiveObj(false);
    const QImage stopNormal = clipOf(*w, S::Image2Normal, w->Image2->size());
    EXPECT_TRUE(shows(w->Image2, stopNormal));
    MoveOver(w->Image2, {10, 10});
    EXPECT_TRUE(shows(w->Image2, clipOf(*w, S::Image2Hover, w->Image2->size())));
    MoveOver(w.get(), {300, 360});
    EXPECT_TRUE(shows(w->Image2, stopNormal));

    // The sheet's looks sit on the face's own ground: the lit look differs
    // from the plain face only inside the button.
    const QImage face(QStringLiteral(":/skin/converter-face.png"));
    EXPECT_NE(face.copy(ConverterLayout::Image1.x, ConverterLayout::Image1.y, 302, 63)
                  .convertToFormat(QImage::Format_RGB32),
              clipOf(*w, S::Image1Hover, {302, 63}).convertToFormat(QImage::Format_RGB32));
}

TEST_F(ConverterTest, TheTitleStripDragsWithTheLeftButtonOnly)
{
    auto w = open();
    const QPoint start = w->pos();
    Press(w->LabelTitle, {100, 10}, Qt::RightButton);
    MoveOver(w->LabelTitle, {140, 30}, Qt::RightButton);
    Release(w->LabelTitle, {140, 30}, Qt::RightButton);
    EXPECT_EQ(w->pos(), start);

    Press(w->LabelTitle, {100, 10}, Qt::LeftButton);
    MoveOver(w->LabelTitle, {120, 25}, Qt::LeftButton);
    EXPECT_EQ(w->pos(), start + QPoint(20, 15));
    Release(w->LabelTitle, {120, 25}, Qt::LeftButton);
    EXPECT_FALSE(w->Drag.MoveMe);
    MoveOver(w->LabelTitle, {160, 25}, Qt::LeftButton);
    EXPECT_EQ(w->pos(), start + QPoint(20, 15));
}

TEST_F(ConverterTest, EveryOpeningStartsFromTheLoadingValues)
{
    auto first = open();
    first->opFreq_Click(0);
    first->FileW->SetFormatMP3(22050, 64, 1);
    first->ImageQuit_Click();
    first.reset();
    auto second = open();
    EXPECT_EQ(second->Frequency, 44100);
    EXPECT_TRUE(second->txtMP3FormatString->text().contains("44,100 Hz"));
    EXPECT_EQ(eventTexts(*second).size(), 2);
}
