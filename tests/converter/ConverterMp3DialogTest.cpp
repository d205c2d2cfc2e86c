// The converter's MP3 encoder dialog: what each way of applying puts on the
// settings object, the writer and the panel's boxes, checked in the frames
// that the writer then encodes.

#include "OptionDialogFixture.h"

#include "converter/ConverterfrmMP3.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/MP3LameSettings.h"
#include "platform/controls/ImageControl.h"
#include "support/EncodedHeaders.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace {

using Mp3Dialog = ConverterfrmMP3;

}

TEST_F(OptionDialogTest, Mp3GeneralTabSetsTheMp3AndTheMp2Format)
{
    auto w = open();
    // Before any apply: the window's start format.
    auto h = AudioFrameHeader(encodeTone(*w, "start.mp3"));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->version, 1);
    EXPECT_EQ(h->layer, 3);
    EXPECT_EQ(h->rate, 44100);
    EXPECT_EQ(h->kbps, 128);
    // Header mode 3 is mono, so the start format is some stereo mode.
    EXPECT_NE(h->mode, 3);

    Mp3Dialog d(*w);
    d.show();
    EXPECT_EQ(d.windowTitle(), "MP3 Lame 3.91 Encoder Option");
    EXPECT_EQ(d.tabMP3->currentIndex(), 0);
    // Index 4 of the rate list is 22 050 Hz, a rate of MPEG 2, which is why the header later reads
    // version 2.
    d.cmbFrequency->setCurrentIndex(4);
    EXPECT_EQ(d.cmbFrequency->currentText(), "22 050 Hz");
    d.cmbChMode->setCurrentIndex(0);
    // Slider step 6 is 64 kbit in the bit rate steps. The title and tooltip update right away,
    // while the settings wait for an apply.
    d.sldrBitrate->setValue(6);
    EXPECT_EQ(d.frmBitrate->title(), "Current bitrate: 64 kbit");
    EXPECT_EQ(d.sldrBitrate->toolTip(), "64");
    EXPECT_EQ(w->MP3Lame->Bitrate, 128) << "a slider puts nothing before the apply";
    // ImageCMD[0] is OK: it applies the settings, hides the dialog and accepts it.
    Click(d.ImageCMD[0]);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // Channel mode index 0 is mono, so the MP2 box ends with "Mono".
    EXPECT_EQ(w->txtMP2FormatString->text(), "MPEG 2 Layer 2, 22,050 Hz, 64 kbps, Mono");
    EXPECT_TRUE(w->txtMP3FormatString->text().startsWith("MPEG 2 Layer 3, 22,050 Hz, 64 kbps"))
        << w->txtMP3FormatString->text().toStdString();
    // The MP2 format is set after the MP3 format, so the writer is left on the MP2 one.
    EXPECT_EQ(w->FileW->FormatString(), w->txtMP2FormatString->text()) << "the MP2 format is set last";
    h = AudioFrameHeader(encodeTone(*w, "general.mp3"));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->version, 2);
    EXPECT_EQ(h->rate, 22050);
    EXPECT_EQ(h->kbps, 64);
    EXPECT_EQ(h->mode, 3);
    h = FirstFrameHeader(encodeTone(*w, "general.mp2"));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->layer, 2);
    EXPECT_EQ(h->rate, 22050);
    EXPECT_EQ(h->mode, 3);
}

TEST_F(OptionDialogTest, Mp3ExpertApplyPutsCrcAndEmphasisInEveryFrameWithTheGeneralValues)
{
    auto w = open();
    Mp3Dialog d(*w);
    d.show();
    // A rate chosen on the General tab still goes into effect when Apply is pressed from the
    // Expert tab.
    d.cmbFrequency->setCurrentIndex(6);  // 32 000 Hz, on "General"
    d.tabMP3->setCurrentIndex(3);
    d.chErrorProtection->setChecked(true);
    d.cmbEmphasis->setCurrentIndex(2);
    EXPECT_EQ(d.cmbEmphasis->currentText(), "citt j.17");
    // ImageCMD[2] is Apply: it sets the values but leaves the dialog open.
    Click(d.ImageCMD[2]);
    EXPECT_TRUE(d.isVisible()) << "Apply stays open";
    EXPECT_EQ(w->MP3Lame->Emphasis, 2);
    EXPECT_TRUE(w->MP3Lame->ErrorProtection);
    EXPECT_EQ(w->MP3Lame->Frequency, 32000);

    const std::vector<FrameHeader> frames = AudioFrameHeaders(encodeTone(*w, "expert.mp3"));
    // More than five frames are required so that CRC and emphasis are checked beyond the first
    // frame.
    ASSERT_GT(frames.size(), 5u);
    for (const FrameHeader& f : frames) {
        EXPECT_TRUE(f.protection);
        // The setting's emphasis index 2 shows as header code 3, which is the MPEG header's code
        // for CCITT J.17.
        EXPECT_EQ(f.emphasis, 3);
        EXPECT_EQ(f.rate, 32000);
    }
}

TEST_F(OptionDialogTest, Mp3OkOnPresetAppliesItReloadsAndReopensOnGeneral)
{
    auto w = open();
    // Option button 0 opens the MP3 dialog, as the panel test shows, and the body runs while the
    // dialog is shown.
    whileOpen<Mp3Dialog>(*w, 0, [](Mp3Dialog& d) {
        d.tabMP3->setCurrentIndex(4);
        d.opPreset[9]->click();
        EXPECT_EQ(d.opPreset[9]->text(), "CD");
        EXPECT_EQ(d.Preset, 9);
        Click(d.ImageCMD[0]);
        EXPECT_FALSE(d.isVisible());
    });
    // A fresh settings object with preset 9 applied must match the window's, so OK applies exactly
    // the preset and nothing more.
    MP3LameSettings cd;
    cd.ApplyPreset(9);
    EXPECT_EQ(*w->MP3Lame, cd);
    EXPECT_FALSE(w->txtMP3FormatString->text().isEmpty());
    EXPECT_TRUE(w->txtMP2FormatString->text().startsWith("MPEG 1 Layer 2, 44,100 Hz"))
        << w->txtMP2FormatString->text().toStdString();
    EXPECT_EQ(eventTexts(*w).last(), "Set MP3 Format parameters ");

    // On reopening, the dialog is back on General with preset 1 and the alternative preset 1. Its
    // slider, rate and quality show the CD preset's values.
    whileOpen<Mp3Dialog>(*w, 0, [&](Mp3Dialog& d) {
        EXPECT_EQ(d.tabMP3->currentIndex(), 0);
        EXPECT_TRUE(d.opPreset[1]->isChecked());
        EXPECT_EQ(d.opPreset[1]->text(), "Phone");
        EXPECT_TRUE(d.opAltPreset[1]->isChecked());
        EXPECT_EQ(d.opAltPreset[1]->text(), "Fast Standard");
        EXPECT_EQ(d.opAltPreset[4]->text(), "Extrene");
        EXPECT_EQ(d.Preset, 1);
        EXPECT_EQ(d.AltPreset, 1);
        EXPECT_TRUE(d.txtCommLine->toPlainText().isEmpty());
        EXPECT_EQ(d.frmBitrate->title(), QString("Current bitrate: %1 kbit").arg(cd.Bitrate));
        // The slider's value is an index into BitrateSteps, not a bit rate.
        EXPECT_EQ(BitrateSteps[d.sldrBitrate->value()], cd.Bitrate);
        EXPECT_EQ(d.cmbFrequency->currentData().toInt(), cd.Frequency);
        EXPECT_EQ(d.sldrQuality->value(), cd.Quality);
    });
}

TEST_F(OptionDialogTest, Mp3ChannelModesGiveTheirMp2Modes)
{
    auto w = open();
    Mp3Dialog d(*w);
    d.show();
    struct Case {
        int modeIndex;
        int channels, channelMode;
        int mp2HeaderMode;  // 0 stereo, 1 joint, 2 dual, 3 mono
    };
    // Mono after Joint Stereo keeps the channel mode it had.
    const Case cases[] = {{2, 2, 2, 1}, {0, 1, 2, 3}, {4, 2, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(d.cmbChMode->itemText(c.modeIndex).toStdString());
        d.cmbChMode->setCurrentIndex(c.modeIndex);
        Click(d.ImageCMD[2]);
        EXPECT_EQ(w->MP3Lame->Channels, c.channels);
        EXPECT_EQ(w->MP3Lame->ChannelMode, c.channelMode);
        // Mp2ModeFor gives 1 for one channel and 1 + ChannelMode otherwise. Joint stereo, for
        // example, gives 1 + 2 = 3 but header mode 1, so the two numberings differ.
        EXPECT_EQ(Mp2ModeFor(*w->MP3Lame), c.channels == 1 ? 1 : 1 + c.channelMode);
        const auto h = FirstFrameHeader(encodeTone(*w, "modes.mp2"));
        ASSERT_TRUE(h);
        EXPECT_EQ(h->mode, c.mp2HeaderMode);
    }
    EXPECT_TRUE(w->txtMP2FormatString->text().endsWith("Dual Channel")) << w->txtMP2FormatString->text().toStdString();
    // Channels 1 encodes mono whatever the channel mode holds.
    d.cmbChMode->setCurrentIndex(0);
    Click(d.ImageCMD[2]);
    const auto h = AudioFrameHeader(encodeTone(*w, "mono.mp3"));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->mode, 3);
}

TEST_F(OptionDialogTest, Mp3FiltersAndCodingMethodsEnableTheirControls)
{
    auto w = open();
    // A highpass frequency of -1 with zero widths starts the highpass unchecked. The dialog then
    // shows its own widths: 30 and 5 for the highpass, 760 for the lowpass.
    w->MP3Lame->HighpassFrequency = -1;
    w->MP3Lame->HighpassWidth = 0;
    w->MP3Lame->LowpassFrequency = 16000;
    w->MP3Lame->LowpassWidth = 0;
    Mp3Dialog d(*w);
    d.show();
    EXPECT_FALSE(d.chHFilt->isChecked());
    EXPECT_EQ(d.udHFiltF->value(), 30);
    EXPECT_EQ(d.tHFiltF->text(), "30");
    EXPECT_EQ(d.udHFiltW->value(), 5);
    EXPECT_EQ(d.tHFiltW->text(), "5");
    for (QWidget* c : {(QWidget*)d.tHFiltF, (QWidget*)d.udHFiltF, (QWidget*)d.tHFiltW, (QWidget*)d.udHFiltW,
                       (QWidget*)d.lblHFiltW})
        EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(d.chLFilt->isChecked());
    EXPECT_EQ(d.udLFiltF->value(), 16000);
    EXPECT_EQ(d.udLFiltW->value(), 760);
    EXPECT_TRUE(d.udLFiltW->isEnabled());
    d.tabMP3->setCurrentIndex(1);
    // An apply writes the shown widths, 5 and 760, even though the highpass frequency stays -1.
    Click(d.ImageCMD[2]);
    EXPECT_EQ(w->MP3Lame->HighpassFrequency, -1);
    EXPECT_EQ(w->MP3Lame->HighpassWidth, 5);
    EXPECT_EQ(w->MP3Lame->LowpassWidth, 760);
    d.chHFilt->click();
    EXPECT_TRUE(d.udHFiltW->isEnabled());
    EXPECT_TRUE(d.lblHFiltW->isEnabled());

    struct Method {
        int index;
        bool vbrQuality, abr, frames;
    };
    // Each method names which control groups it enables: index 0 enables none, 5 enables ABR plus
    // the frame controls, and 3 enables VBR quality plus the frame controls. The last method, 3,
    // is also the one whose name is checked after the loop.
    const Method methods[] = {{0, false, false, false}, {5, false, true, true}, {3, true, false, true}};
    for (const Method& m : methods) {
        SCOPED_TRACE(m.index);
        d.cmbVBRCodingMethod->setCurrentIndex(m.index);
        d.cmbVBRCodingMethod_Click();
        for (QWidget* c : {(QWidget*)d.lblVbrQuality, (QWidget*)d.txtVbrQuality, (QWidget*)d.udVbrQuality})
            EXPECT_EQ(c->isEnabled(), m.vbrQuality);
        for (QWidget* c : {(QWidget*)d.lblAbrBitrate, (QWidget*)d.txtAbrBitrate, (QWidget*)d.udAbrBitrate})
            EXPECT_EQ(c->isEnabled(), m.abr);
        for (QWidget* c : {(QWidget*)d.frmVbrBitrate, (QWidget*)d.frmVbrAdvanced, (QWidget*)d.lblVbrBitrate,
                           (QWidget*)d.sldrVbrBitrate, (QWidget*)d.chWriteVBRHeader,
                           (QWidget*)d.chStrictlyEnforceMinBitrate})
            EXPECT_EQ(c->isEnabled(), m.frames);
    }
    EXPECT_EQ(d.cmbVBRCodingMethod->currentText(), "New");
    EXPECT_EQ(d.lblAbrBitrate->text(), "Targed bitrate for ABR:");
}

TEST_F(OptionDialogTest, Mp3CommandLineIsParsedAsDataAndShown)
{
    auto w = open();
    Mp3Dialog d(*w);
    d.show();
    const int slider = d.sldrBitrate->value();
    d.tabMP3->setCurrentIndex(6);
    // The text holds a shell separator and a command. The checks below find no file x, so the text
    // is read as encoder options and not run.
    d.txtCommLine->setPlainText("-b 40 -m m ; touch x");
    Click(d.ImageCMD[2]);
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("x")));
    EXPECT_FALSE(QFile::exists(HomeFile("x")));
    EXPECT_EQ(w->MP3Lame->Bitrate, 40);
    EXPECT_EQ(w->MP3Lame->Channels, 1);
    // 40 kbit is not one of the slider's steps, so the slider keeps its place while the title
    // shows 40.
    EXPECT_EQ(d.sldrBitrate->value(), slider) << "40 kbit/s has no step";
    EXPECT_EQ(d.frmBitrate->title(), "Current bitrate: 40 kbit");
    EXPECT_EQ(d.cmbChMode->currentText(), "Mono");
    EXPECT_EQ(d.txtCommLine->toPlainText(), "-b 40 -m m ; touch x");
    EXPECT_TRUE(w->txtMP3FormatString->text().contains("40 kbps")) << w->txtMP3FormatString->text().toStdString();

    // Settings the encoders refuse (320 kbit/s at 8,000 Hz) show empty boxes
    // and change nothing of the panel.
    d.txtCommLine->setPlainText("--resample 8 -b 320");
    Click(d.ImageCMD[2]);
    EXPECT_EQ(w->MP3Lame->Frequency, 8000);
    EXPECT_EQ(d.cmbFrequency->currentText(), "  8 000 Hz");
    EXPECT_TRUE(w->txtMP3FormatString->text().isEmpty());
    EXPECT_TRUE(w->txtMP2FormatString->text().isEmpty());
    EXPECT_EQ(w->Frequency, 44100);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(OptionDialogTest, Mp3QualitySliderWritesAtOnceAndOutlivesCancel)
{
    auto w = open();
    const QString mp3Box = w->txtMP3FormatString->text();
    whileOpen<Mp3Dialog>(*w, 0, [&](Mp3Dialog& d) {
        // The quality slider writes the setting as it moves, without any apply.
        d.sldrQuality->setValue(2);
        EXPECT_EQ(w->MP3Lame->Quality, 2);
        // ImageCMD[1] is Cancel: it does not undo the quality, and it sets no format on the
        // writer.
        Click(d.ImageCMD[1]);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(w->MP3Lame->Quality, 2);
    EXPECT_EQ(w->txtMP3FormatString->text(), mp3Box) << "Cancel sets nothing on the writer";
    whileOpen<Mp3Dialog>(*w, 0, [](Mp3Dialog& d) { EXPECT_EQ(d.sldrQuality->value(), 2); });
}
