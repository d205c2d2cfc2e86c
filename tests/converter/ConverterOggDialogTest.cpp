// The converter's Ogg Vorbis dialog: its loading state, the enable rules of
// its boxes, and the formats an apply sets, checked in the Vorbis header the
// writer then encodes.

#include "OptionDialogFixture.h"

#include "converter/ConverterfrmOgg.h"
#include "platform/audio/AudioFile2.h"
#include "platform/controls/ImageControl.h"
#include "support/EncodedHeaders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {

using OggDialog = ConverterfrmOgg;

}

TEST_F(OptionDialogTest, OggLoadsItsStartValuesAndOkSetsTheConstantFormat)
{
    auto w = open();
    OggDialog d(*w);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Ogg Vorbis Option");
    EXPECT_EQ(d.cmbFrequency->currentText(), "44 100 Hz");
    EXPECT_EQ(d.cmbChMode->currentText(), "Stereo");
    EXPECT_EQ(d.lblBitrate->text(), "Current nominal bitrate: 128 kbit");
    EXPECT_EQ(d.lblMinBitrate->text(), "Current min bitrate: 128 kbit");
    EXPECT_EQ(d.lblMaxBitrate->text(), "Current max bitrate: 128 kbit");
    // The quality slider counts hundredths, as the quality test shows (250 reads 2.5), so 300 is
    // quality 3.
    EXPECT_EQ(d.sldrQuality->value(), 300);
    // At the start only the nominal bit rate and the two check boxes are enabled. The VBR and
    // quality groups stay off until those boxes are checked.
    for (QWidget* c : {(QWidget*)d.sldrBitrate, (QWidget*)d.lblBitrate, (QWidget*)d.chVbr, (QWidget*)d.chQuality})
        EXPECT_TRUE(c->isEnabled());
    for (QWidget* c : {(QWidget*)d.frmVbr, (QWidget*)d.sldrMinBitrate, (QWidget*)d.sldrMaxBitrate,
                       (QWidget*)d.lblMinBitrate, (QWidget*)d.lblMaxBitrate, (QWidget*)d.frmQuality,
                       (QWidget*)d.sldrQuality})
        EXPECT_FALSE(c->isEnabled());

    Click(d.ImageCMD[0]);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(w->txtOGGFormatString->text(), "Ogg Vorbis, 44,100 Hz, 128 kbps, Stereo");
    const auto id = FirstVorbisIdHeader(encodeTone(*w, "ok.ogg"));
    ASSERT_TRUE(id);
    EXPECT_EQ(id->channels, 2);
    EXPECT_EQ(id->rate, 44100);
    // The 128 kbit nominal rate appears in the Vorbis ID header as 128000 bit/s.
    EXPECT_EQ(id->nominalBitrate, 128000);
}

TEST_F(OptionDialogTest, OggRefusedBitRateKeepsTheDialogAndTheWriter)
{
    auto w = open();
    const QString box = w->txtOGGFormatString->text();
    const QString current = w->FileW->FormatString();
    OggDialog d(*w);
    d.show();
    // Slider step 0 is 8 kbit, which the writer refuses at 44,100 Hz stereo.
    d.sldrBitrate->setValue(0);
    EXPECT_EQ(d.Bitrate, 8);
    EXPECT_EQ(d.lblBitrate->text(), "Current nominal bitrate: 8 kbit");
    Click(d.ImageCMD[0]);
    // The refusal shows a single critical message, keeps the dialog open, and leaves both the box
    // and the writer's format untouched.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().at(0).text, "Incorrect format");
    EXPECT_EQ(ui.messages().at(0).icon, MsgIcon::Critical);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(w->txtOGGFormatString->text(), box);
    EXPECT_EQ(w->FileW->FormatString(), current);

    // A second try after the slider moved checks again.
    d.sldrBitrate->setValue(7);
    Click(d.ImageCMD[2]);
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(w->txtOGGFormatString->text(), "Ogg Vorbis, 44,100 Hz, 96 kbps, Stereo");
}

TEST_F(OptionDialogTest, OggQualityTakesPrecedenceAndUncheckingItBringsBackVbr)
{
    auto w = open();
    OggDialog d(*w);
    d.show();
    d.chVbr->click();
    EXPECT_TRUE(d.VbrEnabled);
    EXPECT_TRUE(d.frmVbr->isEnabled());
    EXPECT_TRUE(d.sldrMinBitrate->isEnabled());
    // Quality takes over: it disables the VBR controls and the nominal bit rate.
    d.chQuality->click();
    EXPECT_TRUE(d.QualityEnabled);
    for (QWidget* c : {(QWidget*)d.chVbr, (QWidget*)d.frmVbr, (QWidget*)d.sldrBitrate, (QWidget*)d.lblBitrate})
        EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(d.sldrQuality->isEnabled());
    // Bit rates the writer would refuse do not matter to a quality format.
    d.sldrMinBitrate->setValue(14);
    d.sldrMaxBitrate->setValue(0);
    d.sldrQuality->setValue(250);
    Click(d.ImageCMD[2]);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(w->txtOGGFormatString->text(), "Ogg Vorbis, 44,100 Hz, Quality 2.50, Stereo");

    // Unchecking quality brings the VBR controls back, because VbrEnabled is still set.
    d.chQuality->click();
    EXPECT_FALSE(d.QualityEnabled);
    EXPECT_TRUE(d.VbrEnabled);
    for (QWidget* c : {(QWidget*)d.chVbr, (QWidget*)d.frmVbr, (QWidget*)d.sldrMinBitrate, (QWidget*)d.sldrMaxBitrate,
                       (QWidget*)d.lblMinBitrate, (QWidget*)d.lblMaxBitrate, (QWidget*)d.sldrBitrate})
        EXPECT_TRUE(c->isEnabled());
    EXPECT_FALSE(d.sldrQuality->isEnabled());
}

TEST_F(OptionDialogTest, OggQualityTipUsesTheUsersDecimalSeparator)
{
    auto w = open();
    OggDialog d(*w);
    const struct {
        QLocale locale;
        const char* tip;
    } cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "2.5"}, {QLocale(QLocale::German), "2,5"}};
    for (const auto& c : cases) {
        // Changed within the test, and the fixture's TearDown restores the system locale
        // afterwards.
        QLocale::setDefault(c.locale);
        // Setting 0 first makes 250 a real change, since a slider set to its current value emits
        // no change and its tip would not be redrawn.
        d.sldrQuality->setValue(0);
        d.sldrQuality->setValue(250);
        EXPECT_EQ(d.sldrQuality->toolTip(), c.tip);
        EXPECT_EQ(d.Quality, 250);
    }
}

TEST_F(OptionDialogTest, OggStartsFromThePanelsRateAndChannelsAndLeavesThem)
{
    auto w = open();
    Click(w->ImageOptions);
    // Panel options opFreq[0] and opChannels[1] give 8,000 Hz mono, which the dialog must take as
    // its start values.
    QTest::mouseClick(w->opFreq[0], Qt::LeftButton, {}, QPoint(6, 9));
    QTest::mouseClick(w->opChannels[1], Qt::LeftButton, {}, QPoint(6, 9));
    whileOpen<OggDialog>(*w, 1, [&](OggDialog& d) {
        EXPECT_EQ(d.cmbFrequency->currentText(), "  8 000 Hz");
        EXPECT_EQ(d.cmbChMode->currentText(), "Mono");
        Click(d.ImageCMD[0]);
        EXPECT_TRUE(d.isVisible()) << "128 kbit/s is refused at 8,000 Hz";
        // Step 3 is 32 kbit, which is accepted at 8,000 Hz mono.
        d.sldrBitrate->setValue(3);
        Click(d.ImageCMD[0]);
        EXPECT_FALSE(d.isVisible());
    });
    // Only the first, refused OK produced a message.
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(w->txtOGGFormatString->text(), "Ogg Vorbis, 8,000 Hz, 32 kbps, Mono");
    // The dialog leaves the panel's rate and channels as they were.
    EXPECT_EQ(w->Frequency, 8000);
    EXPECT_EQ(w->Channels, 1);
    const auto id = FirstVorbisIdHeader(encodeTone(*w, "low.ogg"));
    ASSERT_TRUE(id);
    EXPECT_EQ(id->channels, 1);
    EXPECT_EQ(id->rate, 8000);
    EXPECT_EQ(eventTexts(*w).last(), "Set Ogg Vorbis Format parameters ");
}
