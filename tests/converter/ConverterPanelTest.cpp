// The converter's twelve outputs and the options panel.

#include "ConverterFixture.h"

#include "platform/audio/AudioFile2.h"
#include "platform/controls/ImageControl.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

TEST_F(ConverterTest, OutputClicksToggleAndDoubleClicksChoose)
{
    auto w = open();
    Click(w->ImageOut[OutOGG]);
    EXPECT_TRUE(w->OutputChosen(OutOGG));
    EXPECT_EQ(w->ImageCheckOutMark(OutOGG), "1");
    Click(w->ImageCheckOut[OutOGG]);
    EXPECT_FALSE(w->OutputChosen(OutOGG));
    DoubleClick(w->ImageOut[OutOGG]);  // cleared: chosen
    EXPECT_TRUE(w->OutputChosen(OutOGG));
    DoubleClick(w->ImageOut[OutOGG]);  // chosen: cleared and chosen again
    EXPECT_TRUE(w->OutputChosen(OutOGG));
    EXPECT_TRUE(w->OutputChosen(OutWMA));
    EXPECT_FALSE(w->OutputChosen(OutMP3));
}

TEST_F(ConverterTest, RateAndChannelChoicesRefreshTheBoxesAndLogTheirRows)
{
    auto w = open();
    Click(w->ImageOptions);
    struct Case {
        int option;
        const char* rate;
        const char* event;
        bool mp2;
        const char* mp2Kbps;
    };
    const Case cases[] = {
        {0, "8,000 Hz", "Set Frequency:  8000 Hz", false, ""},
        {3, "22,050 Hz", "Set Frequency:  22050 Hz", true, "160 kbps"},
        {6, "44,100 Hz", "Set Frequency:  44100 Hz", true, "192 kbps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        QTest::mouseClick(w->opFreq[c.option], Qt::LeftButton, {}, QPoint(6, 9));
        EXPECT_EQ(eventTexts(*w).last(), c.event);
        EXPECT_TRUE(w->txtADPCMFormatString->text().contains(c.rate));
        EXPECT_TRUE(w->txtULAWFormatString->text().contains(c.rate));
        EXPECT_EQ(w->txtMP2FormatString->text().isEmpty(), !c.mp2);
        EXPECT_TRUE(w->txtMP2FormatString->text().contains(c.mp2Kbps));
        for (QLineEdit* box : {w->txtGSMFormatString, w->txtVOXFormatString, w->txtG723FormatString,
                               w->txtG726FormatString})
            EXPECT_TRUE(box->text().contains("8,000 Hz")) << box->text().toStdString();
        EXPECT_FALSE(w->txtDSPFormatString->text().isEmpty());
    }
    QTest::mouseClick(w->opChannels[1], Qt::LeftButton, {}, QPoint(6, 9));
    EXPECT_EQ(w->Channels, 1);
    EXPECT_EQ(eventTexts(*w).last(), "Set Mono");
    EXPECT_TRUE(w->txtADPCMFormatString->text().contains("Mono")) << w->txtADPCMFormatString->text().toStdString();
    EXPECT_EQ(eventIcons(*w).last(), 2);
}

TEST_F(ConverterTest, BitListsAndTheWmaProfileSetTheirValues)
{
    auto w = open();
    w->cmbG726Bits->setCurrentIndex(0);
    w->cmbG726Bits_Click();
    EXPECT_EQ(w->G726Bits, 2);
    EXPECT_EQ(w->cmbG726Bits->itemText(1), "3 bi");
    w->cmbG726Bits->setCurrentIndex(1);
    w->cmbG726Bits_Click();
    EXPECT_EQ(w->G726Bits, 3);
    w->cmbG723Bits->setCurrentIndex(0);
    w->cmbG723Bits_Click();
    EXPECT_EQ(w->G723Bits, 3);
    EXPECT_EQ(eventTexts(*w).last(), "Set G.723 Format parameters ");

    const QString before = w->txtWMAFormatString->text();
    w->udWMAProfile->setValue(10);
    EXPECT_EQ(w->WmaProfile(), 10);
    EXPECT_EQ(w->txtWMAProfile->text(), "10");
    EXPECT_NE(w->txtWMAFormatString->text(), before);
    EXPECT_EQ(eventTexts(*w).last(), "Set WMA Format parameters ");
    w->udWMAProfile->setValue(99);
    EXPECT_EQ(w->WmaProfile(), 51);
}

TEST_F(ConverterTest, ThePanelOpensAndClosesAndTakesATemplate)
{
    auto w = open();
    Click(w->ImageOptions);
    EXPECT_TRUE(w->PictureSet->isVisible());
    EXPECT_EQ(w->PictureSet->pos(), QPoint(2, 25));
    Click(w->ImageOptions);
    EXPECT_FALSE(w->PictureSet->isVisible());
    Click(w->ImageOptions);
    Click(w->ImageSetdown);
    EXPECT_FALSE(w->PictureSet->isVisible());

    // Cancelled: nothing changes.
    const int rowsBefore = int(eventTexts(*w).size());
    w->ImageSet_Click(2);
    EXPECT_EQ(w->ACMFileName, "");
    EXPECT_EQ(w->Text1->text(), "");
    EXPECT_EQ(eventTexts(*w).size(), rowsBefore);
    EXPECT_TRUE(ui.fileDialogs().last().filter.startsWith("Wav files (*.wav)|*.wav"));
    EXPECT_EQ(ui.fileDialogs().last().title, "");

    // A file that is no WAV: chosen, but no format to show.
    ASSERT_TRUE(WriteWholeFile(HomeFile("fake.wav"), "not a wav"));
    ui.queueFiles(QFileInfo(HomeFile("fake.wav")).path(), {"fake.wav"});
    w->ImageSet_Click(2);
    EXPECT_EQ(w->ACMFileName, HomeFile("fake.wav"));
    EXPECT_EQ(w->Text1->text(), "");

    ASSERT_TRUE(WriteMonoWav(HomeFile("voice.wav"), std::vector<short>(800, 100), 11025));
    ui.queueFiles(QFileInfo(HomeFile("voice.wav")).path(), {"voice.wav"});
    w->ImageSet_Click(2);
    EXPECT_EQ(w->ACMFileName, HomeFile("voice.wav"));
    EXPECT_TRUE(w->Text1->text().contains("11,025 Hz")) << w->Text1->text().toStdString();
    EXPECT_EQ(eventTexts(*w).last(), "Set ACM Format parameters ");
}

TEST_F(ConverterTest, TheEncoderOptionButtonsOpenTheirDialogsAndLog)
{
    auto w = open();
    for (int i = 0; i < 2; ++i) {
        QString opened;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = dialog->objectName();
                dialog->reject();
            }
        });
        w->ImageSet_Click(i);
        EXPECT_EQ(opened, i == 0 ? "ConverterfrmMP3" : "ConverterfrmOgg");
    }
    EXPECT_EQ(eventTexts(*w).mid(2),
              QStringList({"Set MP3 Format parameters ", "Set Ogg Vorbis Format parameters "}));
}
