// The ripper's grab options, WMA, MP3 and Ogg Vorbis dialogs on a window
// over an image drive: what each puts on the grabber or the output file.

#include "RipperFixture.h"

#include "common/records/EncoderOptionTables.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/MP3LameSettings.h"
#include "platform/cd/AudioCDGrabber2.h"
#include "platform/controls/UpDown.h"
#include "ripper/RipfrmGrabOptions.h"
#include "ripper/RipfrmMP3.h"
#include "ripper/RipfrmOgg.h"
#include "ripper/RipfrmWMA.h"
#include "support/WindowAudit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

namespace {

// Builds the text a fresh AudioFile2 reports for a WMA profile, so each expectation compares
// against the library's own format string instead of a copied literal.
QString WmaText(int profile)
{
    AudioFile2 reference;
    reference.SetFormatWMA(profile);
    return reference.FormatString();
}

// Same as WmaText for LAME settings: the format string a fresh AudioFile2 gives once these
// settings are applied.
QString Mp3Text(const MP3LameSettings& settings)
{
    AudioFile2 reference;
    reference.SetFormatMP3Lame(settings);
    return reference.FormatString();
}

}

// Each control change must reach the grabber while the dialog is still open, with no Ok. A later
// opening must show the grabber's current values.
TEST_F(RipperTest, GrabOptionsOpenOnTheSettingsInForceAndPutEachChangeAtOnce)
{
    setDrives({image("Disc", audioDisc(1))});
    auto w = open();
    ::AudioCDGrabber2& grabber = *w->AudioCDGrabber2;

    {
        RipfrmGrabOptions d(w.get());
        EXPECT_TRUE(d.optBurst->isChecked());
        EXPECT_TRUE(d.optStop->isChecked());
        EXPECT_EQ(d.txtGrabRetriesOnError->text(), "1");
        // The dialog opened showing 1, so one step up puts 2 on the grabber at once.
        d.udRetries->stepUp();
        EXPECT_EQ(grabber.ReadAttempts(), 2);
        // From 2, the first two steps down reach 1 and then 0. The third step is at the floor, and
        // the grabber still reads 0.
        d.udRetries->stepDown();
        d.udRetries->stepDown();
        d.udRetries->stepDown();  // at the floor: nothing put
        EXPECT_EQ(grabber.ReadAttempts(), 0);
        EXPECT_EQ(d.txtGrabRetriesOnError->text(), "0");

        // Paranoid brings its own attempts; the up-down steps from its own value.
        d.optParanoid->click();
        // Read mode 4 comes with Paranoid's 20 attempts, and the box mirrors them.
        EXPECT_EQ(grabber.ReadMode(), 4);
        EXPECT_EQ(d.txtGrabRetriesOnError->text(), QString::number(grabber.ReadAttempts()));
        EXPECT_EQ(grabber.ReadAttempts(), 20);
        // The up-down still holds the 0 it was stepped down to, so one step gives 1 and replaces
        // Paranoid's 20.
        d.udRetries->stepUp();
        EXPECT_EQ(grabber.ReadAttempts(), 1);
        EXPECT_EQ(d.txtGrabRetriesOnError->text(), "1");
        d.optSilence->click();
        EXPECT_EQ(grabber.ErrorAction(), 1);
        // Command 0 runs before the scope ends. The choices were already put on the grabber as
        // they changed, so the next opening can show them.
        d.ImageCMD_Click(0);
    }

    // A later opening shows what is in force, the up-down at the attempts.
    grabber.SetReadAttempts(5);
    {
        // Attempts were set to 5 on the grabber with no dialog open. The new dialog reads the
        // mode, the error action and the attempts from the grabber.
        RipfrmGrabOptions d(w.get());
        EXPECT_TRUE(d.optParanoid->isChecked());
        EXPECT_TRUE(d.optSilence->isChecked());
        EXPECT_EQ(d.txtGrabRetriesOnError->text(), "5");
        // 5 + 1 = 6: the up-down starts from the grabber's attempts, not from the 1 of the earlier
        // opening.
        d.udRetries->stepUp();
        EXPECT_EQ(grabber.ReadAttempts(), 6);
    }

    // The arrows stand against their box, as high as it; the locked box reads
    // as plainly as an open one.
    {
        RipfrmGrabOptions d(w.get());
        // The dialog is shown so that grab() and the geometry checks see the laid-out widgets.
        d.show();
        QDir().mkpath(QStringLiteral("artefacts"));
        EXPECT_TRUE(d.grab().save(QStringLiteral("artefacts/ripper-grab-options.png")));
        ExpectSoundLooks(d);
        // Both rectangles are mapped into the dialog's coordinates, so they share one origin
        // whatever parents the two widgets have.
        const QRect box(d.txtGrabRetriesOnError->mapTo(&d, QPoint(0, 0)), d.txtGrabRetriesOnError->size());
        const QRect arrows(d.udRetries->mapTo(&d, QPoint(0, 0)), d.udRetries->size());
        // QRect::right() is left + width - 1, so an adjacent widget starts one pixel past it.
        EXPECT_EQ(arrows.left(), box.right() + 1);
        EXPECT_EQ(arrows.top(), box.top());
        EXPECT_EQ(arrows.height(), box.height());
        EXPECT_TRUE(d.udRetries->isEnabled());
        const QPalette& palette = d.txtGrabRetriesOnError->palette();
        // The disabled text colour must equal the active one, so the locked box reads like an
        // editable one.
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), palette.color(QPalette::Active, QPalette::Text));
    }

    // The preview's mode 0 checks no mode.
    grabber.SetReadMode(0);
    // This dialog is built after mode 0 was set and lives to the end of the test.
    RipfrmGrabOptions d(w.get());
    for (QRadioButton* mode : {d.optBurst, d.optSynch, d.optSecure, d.optParanoid})
        EXPECT_FALSE(mode->isChecked());
    // The box reads 0 although the grabber last held 6 attempts.
    EXPECT_EQ(d.txtGrabRetriesOnError->text(), "0");
}

// The dialog puts profile 10 on the file as soon as it is built. Apply sets the point that Cancel
// or Esc return to.
TEST_F(RipperTest, WmaDialogPutsProfileTenAtOnceAndCancelReturnsToTheLastApply)
{
    setDrives({image("Disc", audioDisc(1))});
    auto w = open();
    AudioFile2& file = *w->AudioFile;
    // MP3 is set first, so the switch to WMA on construction shows as a change of format string.
    file.SetFormatMP3(44100, 128, 2);

    {
        RipfrmWMA d(w.get());
        EXPECT_EQ(file.FormatString(), WmaText(10));
        EXPECT_EQ(d.txtWMAProfile->text(), "10");
        EXPECT_EQ(d.txtWMAFormatString->text(), WmaText(10));
        // The locked preset text is the dialog's only information: legible.
        EXPECT_FALSE(d.txtWMAFormatString->isEnabled());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        ExpectSoundLooks(d);
        // The arrows stand against the number's box, as high as it.
        const QRect box = d.txtWMAProfile->geometry();
        const QRect arrows = d.udWMAProfile->geometry();
        EXPECT_EQ(arrows.left(), box.right() + 1);
        EXPECT_EQ(arrows.top(), box.top());
        EXPECT_EQ(arrows.height(), box.height());
        // 10 + 2 = 12, put on the file at each step without Apply.
        d.udWMAProfile->stepUp();
        d.udWMAProfile->stepUp();
        EXPECT_EQ(file.FormatString(), WmaText(12));
        // After Apply, 12 is the value a cancel restores.
        d.ImageCMD_Click(2);  // Apply
        for (int i = 0; i < 3; ++i)
            d.udWMAProfile->stepUp();
        // 12 + 3 = 15 shows in the preset text before any cancel.
        EXPECT_EQ(d.txtWMAFormatString->text(), WmaText(15));
        d.reject();  // Esc cancels
        // The cancel restores both the file's format and the up-down to the applied 12.
        EXPECT_EQ(file.FormatString(), WmaText(12));
        EXPECT_EQ(d.udWMAProfile->Value(), 12);
    }
    {
        // A new opening starts again at profile 10, not at the 12 left before. One step gives 11,
        // and command 1 then drops back to 10.
        RipfrmWMA d(w.get());
        d.udWMAProfile->stepUp();
        d.ImageCMD_Click(1);
        EXPECT_EQ(file.FormatString(), WmaText(10));
        // The up-down holds 0 to 47.
        d.udWMAProfile->SetValue(47);
        d.udWMAProfile->stepUp();
        EXPECT_EQ(d.udWMAProfile->Value(), 47);
        d.udWMAProfile->SetValue(0);
        d.udWMAProfile->stepDown();
        EXPECT_EQ(d.udWMAProfile->Value(), 0);
    }

    // From the menu while MP3 is chosen: Ok at once leaves profile 10, logged.
    w->OutFormat = 2;
    whileOpen<RipfrmWMA>([&] { w->mnuOptions_Click(4); }, [](RipfrmWMA& d) { d.ImageCMD_Click(0); });
    EXPECT_EQ(file.FormatString(), WmaText(10));
    // The window logs the chosen format as "Set format " followed by the format string.
    EXPECT_EQ(eventTexts(*w).last(), "Set format " + WmaText(10));
}

TEST_F(RipperTest, Mp3DialogOpensOnAltPresetsAndAppliesOnANewSettingsObject)
{
    setDrives({image("Disc", audioDisc(1))});
    auto w = open();
    AudioFile2& file = *w->AudioFile;

    {
        RipfrmMP3 d(w.get());
        // The dialog opens on the alternative-preset page, with preset 1 checked.
        EXPECT_EQ(d.tabMP3->currentIndex(), Mp3TabAltPreset);
        EXPECT_TRUE(d.opAltPreset[1]->isChecked());
        EXPECT_EQ(d.opAltPreset[4]->text(), "Extreme");
        // The opening title ends in "kbit". Titles set by the slider end in "kbit/sec": step 14
        // gives 320, and step 0 of the VBR slider gives 8.
        EXPECT_EQ(d.frmBitrate->title(), "Current Bitrate: 128 kbit");
        d.sldrBitrate->setValue(14);
        EXPECT_EQ(d.frmBitrate->title(), "Current Bitrate: 320 kbit/sec");
        d.sldrVbrBitrate->setValue(0);
        EXPECT_EQ(d.lblVbrBitrate->text(), "Current Bitrate: 8 kbit/sec");

        // "Insane" and Ok: alternative preset 5 of fresh settings, shown.
        d.opAltPreset[5]->click();
        d.ImageCMD_Click(0);
        // Ok must equal preset 5 applied to default-constructed settings, so no earlier slider
        // change leaks into the result.
        MP3LameSettings insane;
        insane.ApplyAltPreset(5);
        EXPECT_EQ(*d.MP3Lame, insane);
        EXPECT_EQ(file.FormatString(), Mp3Text(insane));
        EXPECT_EQ(d.frmBitrate->title(), QStringLiteral("Current Bitrate: %1 kbit").arg(insane.Bitrate));
    }
    {
        // Reopened: the defaults of a new object; the quality slider goes
        // with every other manual value of a new object.
        RipfrmMP3 d(w.get());
        // The reopened dialog shows the quality of default-constructed settings, not anything kept
        // from the last Ok.
        EXPECT_EQ(d.sldrQuality->value(), MP3LameSettings{}.Quality);
        d.tabMP3->setCurrentIndex(Mp3TabGeneral);
        d.sldrQuality->setValue(2);
        // Channel-mode index 0 yields Channels 1, and the frequency stays at 44100.
        d.cmbChMode->setCurrentIndex(0);
        d.ImageCMD_Click(2);
        EXPECT_EQ(d.MP3Lame->Quality, 2);
        EXPECT_EQ(d.MP3Lame->Channels, 1);
        EXPECT_EQ(d.MP3Lame->Frequency, 44100);
        EXPECT_EQ(file.FormatString(), Mp3Text(*d.MP3Lame));

        // Settings the encoder refuses: the box, and the format stays.
        const QString before = file.FormatString();
        d.cmbFrequency->setCurrentIndex(0);  // 8,000 Hz
        d.sldrBitrate->setValue(14);         // 320 kbit/s
        d.ImageCMD_Click(2);
        // Exactly one message box is expected for the refused 8,000 Hz at 320 kbit/s.
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages().at(0).text, "Incorrect format");
        EXPECT_EQ(file.FormatString(), before);
    }

    // From the menu, Ok at once: "Fast Standard", logged.
    whileOpen<RipfrmMP3>([&] { w->mnuOptions_Click(3); }, [](RipfrmMP3& d) { d.ImageCMD_Click(0); });
    MP3LameSettings fastStandard;
    fastStandard.ApplyAltPreset(1);
    EXPECT_EQ(file.FormatString(), Mp3Text(fastStandard));
    EXPECT_EQ(eventTexts(*w).last(), "Set format " + Mp3Text(fastStandard));
}

TEST_F(RipperTest, OggDialogStartsFromCdAudioEveryTimeAndKeepsTheFormatItCannotReplace)
{
    setDrives({image("Disc", audioDisc(1))});
    auto w = open();
    AudioFile2& file = *w->AudioFile;
    AudioFile2 reference;

    {
        RipfrmOgg d(w.get());
        d.cmbFrequency->setCurrentIndex(0);
        d.cmbChMode->setCurrentIndex(0);
        d.sldrBitrate->setValue(2);  // 24 kbit/s
        // The reference encoder is asked first, so a failure here points at the encoder, not the
        // dialog.
        ASSERT_TRUE(reference.IsAvailableFormatOggVorbis(8000, 1, 24, 0, 0));
        d.ImageCMD_Click(0);
        reference.SetFormatOggVorbis(8000, 1, 24, 0, 0, -1);
        EXPECT_EQ(file.FormatString(), reference.FormatString());
        // After an accepted format, the dialog's result is Accepted.
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    {
        RipfrmOgg d(w.get());
        // The reopened dialog is back at 44,100 Hz stereo, step 9 and quality 300, not at the
        // 8,000 Hz mono of the last Ok.
        EXPECT_EQ(d.cmbFrequency->currentData().toInt(), 44100);
        EXPECT_EQ(d.cmbChMode->currentIndex(), 1);
        EXPECT_EQ(d.sldrBitrate->value(), 9);
        EXPECT_EQ(d.sldrQuality->value(), 300);
        EXPECT_FALSE(d.chVbr->isChecked());
        EXPECT_FALSE(d.chQuality->isChecked());

        // A bit rate the encoder cannot make: the box, the dialog stays, the
        // format stays.
        const QString before = file.FormatString();
        d.cmbFrequency->setCurrentIndex(0);
        d.sldrBitrate->setValue(14);
        // The channel mode stays at its default stereo, so the refused pair is 8,000 Hz stereo at
        // 320 kbit/s.
        ASSERT_FALSE(reference.IsAvailableFormatOggVorbis(8000, 2, 320, 0, 0));
        d.ImageCMD_Click(0);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages().at(0).text, "Incorrect format");
        // The refusal leaves the dialog unaccepted, so it stays open.
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(file.FormatString(), before);
    }

    // Ok at once from the menu: 44,100 Hz stereo at 128 kbit/s, logged.
    whileOpen<RipfrmOgg>([&] { w->mnuOptions_Click(5); }, [](RipfrmOgg& d) { d.ImageCMD_Click(0); });
    // Ok with the opening values gives 44,100 Hz stereo at 128 kbit/s.
    reference.SetFormatOggVorbis(44100, 2, 128, 0, 0, -1);
    EXPECT_EQ(file.FormatString(), reference.FormatString());
    EXPECT_EQ(eventTexts(*w).last(), "Set format " + reference.FormatString());
}

TEST_F(RipperTest, TheGrabOptionsChosenDecideWhatARipWritesForADeadSector)
{
    // The expectations below treat sector 30 of track 1 as the dead one.
    const TestCdImage disc{{{40}, {60}}, {"REM TUNEMILL BADSECTOR 2 30 ALWAYS"}};
    setDrives({image("Disc", disc)});
    auto w = open();
    ::AudioCDGrabber2& grabber = *w->AudioCDGrabber2;
    const QByteArray track = TrackBytes(disc, 1);
    // 2,352 bytes is one CD-audio sector, so 30 * kSector = 70,560 bytes precede the dead sector.
    constexpr int kSector = 2352;

    // A pointer to the radio-button member lets one loop click a different error action in a new
    // dialog each time.
    const struct {
        QRadioButton* RipfrmGrabOptions::*action;
        QByteArray expected;
    } cases[] = {
        {&RipfrmGrabOptions::optStop, track.left(30 * kSector)},
        {&RipfrmGrabOptions::optSilence, track.left(30 * kSector) + QByteArray(kSector, 0) + track.mid(31 * kSector)},
        {&RipfrmGrabOptions::optCut, track.left(30 * kSector) + track.mid(31 * kSector)},
    };
    for (const auto& c : cases) {
        {
            // Grab options are put on the grabber as they change, so the dialog can be destroyed
            // before the grab starts.
            RipfrmGrabOptions d(w.get());
            d.optSynch->click();
            (d.*c.action)->click();
            // The count is set to 1 and then stepped down, because stepping is what the first test
            // shows reaching the grabber.
            d.udRetries->SetValue(1);
            d.udRetries->stepDown();  // no retries: quick
        }
        // Session 0 and track 1 are selected on the grabber itself, without the window's track
        // list.
        grabber.SetCurrentSession(0);
        grabber.SetCurrentTrack(1);
        const QString out = qEnvironmentVariable("TUNEMILL_HOME") + "/track.wav";
        bool ended = false;
        // `ended` latches once progress reports 100, since later reports must not clear it.
        auto connection = QObject::connect(&grabber, &AudioCDGrabber2::OperationProgress,
                                           [&](double percent) { ended = ended || percent == 100.0; });
        // A non-zero return fails the case and prints the grabber's error text.
        ASSERT_EQ(grabber.GrabToFile(out), 0) << grabber.ErrorText().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 60000));
        // The connection is removed before this iteration's captured locals go out of scope.
        QObject::disconnect(connection);
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The audio data is compared with the raw track bytes. Stop ends at 70,560 bytes, Silence
        // puts 2,352 zero bytes in the gap, and Cut drops those bytes.
        EXPECT_EQ(WavData(file.readAll()), c.expected);
    }
}
